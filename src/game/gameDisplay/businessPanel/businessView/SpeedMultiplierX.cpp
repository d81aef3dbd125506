/*
 * Renders a small multiplier label into an off-screen canvas and shows that canvas as an image,
 * with a flash laid over it. The constructor builds the drawing and shows the current value, and
 * start() then subscribes to later changes. Both paths go through update(), which hides the badge
 * or measures the new text, fits the plate to it, redraws the canvas and plays the flash.
 */
#include "game/gameDisplay/businessPanel/businessView/SpeedMultiplierX.h"

#include <string>

#include "engine/display/Image.h"
#include "engine/display/RenderTexture.h"
#include "engine/display/Shape.h"
#include "engine/display/TextField.h"
#include "engine/display/Texture.h"
#include "game/gameDisplay/animations/FlashAnim.h"
#include "game/gameDisplay/businessPanel/SpeedMultiplier.h"
#include "game/utils/Fonts.h"

namespace tallyhaven {

namespace {
constexpr double TEXT_SIZE = 11;
// The text is right-aligned this much short of the picture's edge, so that the plate, which
// reaches 2 units past the text, ends exactly at the edge.
constexpr double TEXT_FIELD_WIDTH =
    SpeedMultiplierX::WIDTH - (SpeedMultiplierX::PLATE_EXTRA_WIDTH - SpeedMultiplierX::TEXT_LEFT_PADDING);
// Centres the plate in the picture: (12 - 11) / 2 = 0.5.
constexpr double PLATE_Y = (SpeedMultiplierX::HEIGHT - SpeedMultiplierX::BADGE_HEIGHT) / 2;
}  // namespace

SpeedMultiplierX::SpeedMultiplierX(engine::Tweener& tweener, SpeedMultiplier& speedMultiplier,
                                   std::uint32_t saveColor)
    : speedMultiplier(speedMultiplier),
      saveColor(saveColor),
      canvas(std::make_shared<engine::RenderTexture>(WIDTH, HEIGHT, engine::Texture::STORED_SCALE)),
      drawing(std::make_shared<engine::Sprite>()),
      plate(std::make_shared<engine::Shape>()),
      tf(std::make_shared<engine::TextField>(TEXT_FIELD_WIDTH, HEIGHT, "", Fonts::DISPLAY, TEXT_SIZE,
                                             0xFFFFFF)),
      flash(std::make_shared<FlashAnim>(tweener, WIDTH, BADGE_HEIGHT, 1)) {
    tf->setHAlign(engine::HAlign::RIGHT);
    tf->setVAlign(engine::VAlign::CENTER);
    tf->setWordWrap(false);
    drawing->addChild(plate);
    drawing->addChild(tf);

    // The canvas holds this callback, so the callback refers to it by raw pointer; a shared
    // pointer would make a cycle that keeps the canvas alive. The drawing is held by shared
    // pointer because it is not on the display list.
    canvas->setRedraw([c = canvas.get(), d = drawing] {
        c->clear();
        c->draw(*d);
    });
    auto picture = std::make_shared<engine::Image>(canvas);
    picture->setWidth(WIDTH);
    picture->setHeight(HEIGHT);
    addChild(picture);
    addChild(flash);
    setTouchable(false);
    update();
}

SpeedMultiplierX::~SpeedMultiplierX() = default;

void SpeedMultiplierX::start() {
    multiplierSub =
        speedMultiplier.addEventListener(SpeedMultiplier::MULTIPLIER_CHANGED, [this] { update(); });
}

void SpeedMultiplierX::update() {
    const int multiplier = speedMultiplier.getMultiplier();
    // The old picture stays in the canvas while hidden; the next value above 1 redraws it before
    // it matters.
    if (multiplier <= 1) {
        setVisible(false);
        return;
    }
    setVisible(true);
    std::string label = "x";  // appended, not "x" + ..., which trips a false -Wrestrict in GCC 12
    label += std::to_string(multiplier);
    tf->setText(std::move(label));
    // Measured after setText(), since the plate follows the new label. A text 12 wide starts at 48
    // - 12 = 36, so the plate starts at 33, is 17 wide and ends at 50.
    const engine::Rect text = tf->textBounds();
    const double plateX = text.x - TEXT_LEFT_PADDING;
    const double plateWidth = text.width + PLATE_EXTRA_WIDTH;
    plate->clear();
    plate->beginFill(saveColor);
    plate->drawRoundRect(plateX, PLATE_Y, plateWidth, BADGE_HEIGHT, CORNER_RADIUS);
    plate->endFill();
    canvas->clear();
    canvas->draw(*drawing);

    // The plate's width changes with the label, so the flash is fitted to it again before it
    // plays.
    flash->setPosition(plateX, PLATE_Y);
    flash->changeSize(plateWidth, BADGE_HEIGHT);
    flash->play();
}

}  // namespace tallyhaven
