/*
 * Draws the dark cover of a locked mini-game and lays out its words, star and price around the
 * vertical middle. The constructor creates the children in drawing order, background and plate
 * first. Whatever can change the layout (language, size, whether the player can afford the game)
 * ends in place(), which positions the children from their current sizes and then draws the plate
 * around them.
 */
#include "game/gameDisplay/lockScreens/SimpleLockView.h"

#include <algorithm>
#include <string>

#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/display/Shape.h"
#include "engine/display/TextField.h"
#include "game/AppStrings.h"
#include "game/utils/Fonts.h"
#include "game/utils/Pictures.h"
#include "game/utils/TextFields.h"

namespace tallyhaven {

namespace {
constexpr double TEXT_WIDTH_SHARE = 0.8;
// The description ends this far above the middle; the price line starts as far below its end.
constexpr double TEXT_ABOVE_MIDDLE = 6;
constexpr double PRICE_GAP = 8;
constexpr double STAR_GAP = 4;
constexpr double PLATE_PADDING = 8;
constexpr double PLATE_RADIUS = 6;
constexpr double PLATE_ALPHA = 0.6;
constexpr double UNLOCK_GAP = 6;
constexpr std::uint32_t UNLOCK_COLOR = 0x9BE15D;
}  // namespace

SimpleLockView::SimpleLockView(double width, double height, int starPrice, double opacity)
    : width_(width), height_(height) {
    // The cover itself takes the touches meant for the game below it.
    background = std::make_shared<engine::Quad>(width, height, 0x000000);
    background->setAlpha(opacity);
    addChild(background);
    plate = std::make_shared<engine::Shape>();
    plate->setTouchable(false);
    plate->setLayoutMark(LayoutMark::COVER);
    addChild(plate);

    tfDescription = TextFields::column(width * TEXT_WIDTH_SHARE, "", Fonts::BODY, TEXT_SIZE, 0xFFFFFF,
                                       engine::HAlign::CENTER);
    addChild(tfDescription);

    star = std::make_shared<engine::Image>(Pictures::get("star"));
    star->setTouchable(false);
    addChild(star);
    // A bare whole number: no grouping, no sign.
    tfPrice = TextFields::line(std::to_string(starPrice), Fonts::DISPLAY, PRICE_SIZE, 0xFFFFFF);
    addChild(tfPrice);

    tfTapToUnlock = TextFields::column(width * TEXT_WIDTH_SHARE, "", Fonts::BODY, TEXT_SIZE, UNLOCK_COLOR,
                                       engine::HAlign::CENTER);
    tfTapToUnlock->setTouchable(false);
    tfTapToUnlock->setVisible(false);
    addChild(tfTapToUnlock);

    // Comes last: it fills the two columns created empty above and runs place(), which reads every
    // child.
    updateLang();
}

SimpleLockView::~SimpleLockView() = default;

void SimpleLockView::updateLang() {
    tfDescription->setText(AppStrings::simpleLockDescription.toString());
    tfTapToUnlock->setText(AppStrings::tapToUnlock.toString());
    place();
}

void SimpleLockView::setSize(double width, double height) {
    width_ = width;
    height_ = height;
    background->setSize(width, height);
    // The columns get their new widths before place() runs, since it works from their box heights
    // and text bounds.
    tfDescription->setWidth(width * TEXT_WIDTH_SHARE);
    tfTapToUnlock->setWidth(width * TEXT_WIDTH_SHARE);
    place();
}

void SimpleLockView::setAffordable(bool affordable) {
    if (affordable == affordable_) return;
    affordable_ = affordable;
    tfTapToUnlock->setVisible(affordable);
    // The plate reaches down to the unlock line only while that line is shown, so it has to be
    // drawn again.
    place();
}

// The description grows upwards from a fixed end and the price hangs below it. With a height of
// 260 the middle is 130, the description ends at 124 and the price line starts at 132.
void SimpleLockView::place() {
    const double middle = height_ / 2;
    tfDescription->setPosition(width_ * (1 - TEXT_WIDTH_SHARE) / 2,
                               middle - TEXT_ABOVE_MIDDLE - tfDescription->boxHeight());
    const double priceTop = middle - TEXT_ABOVE_MIDDLE + PRICE_GAP;
    // Star, gap and price are centred as one group, and the lower of the two is centred on the
    // height of the taller.
    const double pairWidth = star->width() + STAR_GAP + tfPrice->boxWidth();
    const double lineHeight = std::max(star->height(), tfPrice->boxHeight());
    star->setPosition((width_ - pairWidth) / 2, priceTop + (lineHeight - star->height()) / 2);
    tfPrice->setPosition(star->x() + star->width() + STAR_GAP,
                         priceTop + (lineHeight - tfPrice->boxHeight()) / 2);

    // The bounds are relative to the field, so its position is added below. They let the plate
    // follow the words themselves rather than the column, which takes 0.8 of the width.
    const engine::Rect words = tfDescription->textBounds();
    const double left = std::min(tfDescription->x() + words.x, star->x()) - PLATE_PADDING;
    const double right =
        std::max(tfDescription->x() + words.x + words.width, tfPrice->x() + tfPrice->boxWidth()) +
        PLATE_PADDING;
    tfTapToUnlock->setPosition(width_ * (1 - TEXT_WIDTH_SHARE) / 2, priceTop + lineHeight + UNLOCK_GAP);
    const double top = tfDescription->y() + words.y - PLATE_PADDING;
    const double bottom =
        (affordable_ ? tfTapToUnlock->y() + tfTapToUnlock->boxHeight() : priceTop + lineHeight) +
        PLATE_PADDING;
    // Without clearing, each call would lay another translucent plate over the earlier ones.
    plate->clear();
    plate->beginFill(0x000000, PLATE_ALPHA);
    plate->drawRoundRect(left, top, right - left, bottom - top, PLATE_RADIUS);
}

}  // namespace tallyhaven
