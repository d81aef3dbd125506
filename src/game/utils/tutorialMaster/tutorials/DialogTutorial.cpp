#include "game/utils/tutorialMaster/tutorials/DialogTutorial.h"

#include "engine/display/Image.h"
#include "engine/display/Shape.h"
#include "engine/display/TextField.h"
#include "engine/display/Texture.h"
#include "game/utils/Pictures.h"

namespace tallyhaven {

namespace {
constexpr double MARGIN_X = 10;
constexpr double MARGIN_Y = 8;
constexpr double CORNER_RADIUS = 1.5;
// The box reaches this far over the arrow's far end, so the two read as one bubble.
constexpr double ARROW_OVERLAP = 1;
// How far the box reaches past the origin on the side away from where it runs.
constexpr double BOX_OVERHANG = 8;
}  // namespace

DialogTutorial::DialogTutorial(const std::string& text, engine::Point point, const std::string& horizontal,
                               const std::string& vertical)
    : arrowHorizontalPosition(horizontal),
      arrowVerticalPosition(vertical),
      arrow(std::make_shared<engine::Image>(Pictures::get("tutorialArrow"))),
      box(std::make_shared<engine::Sprite>()),
      back(std::make_shared<engine::Shape>()),
      tf(createTextField(text)) {
    setPosition(point.x, point.y);
    box->setLayoutMark(LayoutMark::AREA);
    box->addChild(back);
    tf->setPosition(MARGIN_X, MARGIN_Y);
    box->addChild(tf);
    addChild(box);
    addChild(arrow);
    // The picture points at its own lower left corner; mirroring keeps that corner on the origin.
    const bool right = arrowHorizontalPosition == RIGHT, top = arrowVerticalPosition == TOP;
    arrow->setScaleX(right ? -1 : 1);
    arrow->setScaleY(top ? -1 : 1);
    arrow->setPosition(0, top ? arrow->texture()->height() : -arrow->texture()->height());
    place();
}

DialogTutorial::~DialogTutorial() = default;

void DialogTutorial::changeText(const std::string& text) {
    tf->setText(text);
    place();
}

engine::Rect DialogTutorial::getBoxRect() const {
    return {box->x(), box->y(), MARGIN_X + tf->boxWidth() + MARGIN_X, MARGIN_Y + tf->boxHeight() + MARGIN_Y};
}

void DialogTutorial::place() {
    const engine::Rect size = getBoxRect();
    back->clear();
    back->beginFill(0xFFFFFF);
    back->drawRoundRect(0, 0, size.width, size.height, CORNER_RADIUS);
    const double arrowHeight = arrow->texture()->height();
    const double y = arrowVerticalPosition == TOP ? arrowHeight - ARROW_OVERLAP
                                                  : -arrowHeight + ARROW_OVERLAP - size.height;
    const double x = arrowHorizontalPosition == RIGHT ? BOX_OVERHANG - size.width : -BOX_OVERHANG;
    box->setPosition(x, y);
}

}  // namespace tallyhaven
