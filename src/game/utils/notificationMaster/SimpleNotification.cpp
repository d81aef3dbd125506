/*
 * Builds a card of fixed size from a background, an icon, a thin divider and two single-line
 * texts, added in that order so that the background lies beneath the rest. The positions come from
 * constants except the icon's, which is measured because the caller may pass a picture of another
 * size or origin. show() hands the card's distances and times to the inherited slideIn().
 */
#include "game/utils/notificationMaster/SimpleNotification.h"

#include "engine/animation/Tweener.h"
#include "engine/display/Quad.h"
#include "engine/display/Shape.h"
#include "engine/display/TextField.h"
#include "game/utils/ColorChanger.h"
#include "game/utils/Fonts.h"

namespace tallyhaven {

namespace {
constexpr double ICON_COLUMN = 42;
constexpr double DIVIDER_X = 41;
constexpr double DIVIDER_WIDTH = 0.77;
constexpr double DIVIDER_HEIGHT = 28;
constexpr double DIVIDER_BRIGHTNESS = 0.93;
constexpr double TEXT_X = 52;
constexpr double TITLE_Y = 7;
constexpr double TEXT_WIDTH = 140;
constexpr double TITLE_SIZE = 12;
constexpr double TEXT_SIZE = 10;
constexpr double TITLE_BOX_HEIGHT = 16;
constexpr double TEXT_BOX_HEIGHT = 14;
constexpr std::uint32_t DEFAULT_ICON_COLOR = 0x32A719;
}  // namespace

std::shared_ptr<engine::DisplayObject> SimpleNotification::makeDefaultIcon() {
    // A white tick on a green disc, about the size of a task's icon.
    auto shape = std::make_shared<engine::Shape>();
    shape->beginFill(DEFAULT_ICON_COLOR);
    shape->drawCircle(0, 0, 13);
    shape->beginFill(0xFFFFFF);
    shape->drawPolygon({{-7.5, 1.5}, {-4.5, -1.5}, {-2.5, 0.5}, {4.5, -6.5}, {7.5, -3.5}, {-2.5, 6.5}});
    return shape;
}

// A null picture is replaced by the default icon. The parameter may have been moved from by the
// time the body runs, so the body works with the member.
SimpleNotification::SimpleNotification(std::shared_ptr<engine::DisplayObject> iconPicture,
                                       const std::string& title, const std::string& text)
    : icon(iconPicture ? std::move(iconPicture) : makeDefaultIcon()) {
    // The card only tells: taps go through to the bar under it.
    setTouchable(false);

    auto card = std::make_shared<engine::Quad>(WIDTH, HEIGHT, CARD_COLOR);
    card->setDropShadow(engine::DropShadow{0, 0, 1, 0x000000, 0.4});
    // Opaque: it hides the bar's texts it slides over, and its own texts keep to it.
    card->setLayoutMark(engine::DisplayObject::LayoutMark::COVER);
    setLayoutMark(LayoutMark::AREA);
    addChild(card);

    addChild(icon);
    // The bounds are taken in the card's space, so the icon is added first. Shifting by the
    // distance between the two centres works wherever the picture's origin is: a 30 by 30 picture
    // at 0, 0 with its origin at the top left has its centre at 15, 15 and moves to 21 - 15 = 6
    // and 18.5 - 15 = 3.5.
    const engine::Rect box = icon->bounds(this);
    icon->setPosition(icon->x() + ICON_COLUMN / 2 - (box.x + box.width / 2),
                      icon->y() + HEIGHT / 2 - (box.y + box.height / 2));

    auto divider = std::make_shared<engine::Quad>(
        DIVIDER_WIDTH, DIVIDER_HEIGHT, ColorChanger::changeBrightness(CARD_COLOR, DIVIDER_BRIGHTNESS));
    divider->setPosition(DIVIDER_X, (HEIGHT - DIVIDER_HEIGHT) / 2);
    addChild(divider);

    tfTitle = std::make_shared<engine::TextField>(TEXT_WIDTH, TITLE_BOX_HEIGHT, title, Fonts::BODY,
                                                  TITLE_SIZE, TITLE_COLOR);
    tfTitle->setWordWrap(false);
    tfTitle->setPosition(TEXT_X, TITLE_Y);
    addChild(tfTitle);

    tfText = std::make_shared<engine::TextField>(TEXT_WIDTH, TEXT_BOX_HEIGHT, text, Fonts::BODY, TEXT_SIZE,
                                                 TEXT_COLOR);
    tfText->setWordWrap(false);
    // Directly under the title, overlapping its box by one unit.
    tfText->setPosition(TEXT_X, TITLE_Y + TITLE_BOX_HEIGHT - 1);
    addChild(tfText);
}

void SimpleNotification::show(engine::Tweener& tweener, const std::shared_ptr<engine::Sprite>& parentLayer,
                              const engine::Rect& area) {
    // Motion is filled by position and its members are all doubles, so a swapped pair would still
    // compile; keep the order of the struct.
    slideIn(tweener, parentLayer, area, {WIDTH, HIDDEN_Y, SHOWN_Y, SLIDE_TIME, HOLD_TIME, FADE_TIME});
}

}  // namespace tallyhaven
