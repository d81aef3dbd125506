/*
 * Builds a card whose height follows its text: the text field is sized first, then the background
 * and the icon are laid out from the resulting height. Showing it is left to the inherited
 * slideIn(), which gets this card's own distances and times.
 */
#include "game/utils/notificationMaster/HomeScreenNotice.h"

#include "engine/animation/Tweener.h"
#include "engine/display/Quad.h"
#include "engine/display/Shape.h"
#include "engine/display/TextField.h"
#include "game/utils/Fonts.h"

namespace tallyhaven {

namespace {
constexpr double ICON_COLUMN = 48;
constexpr double TEXT_X = 52;
// The text column runs from x 52 to 10 units short of the right edge: 340 - 52 - 10 = 278.
constexpr double TEXT_WIDTH = HomeScreenNotice::WIDTH - TEXT_X - 10;
constexpr double TITLE_Y = 6;
constexpr double TITLE_SIZE = 14;
constexpr double TITLE_BOX_HEIGHT = 19;
constexpr double TEXT_SIZE = 12;
constexpr double BOTTOM_MARGIN = 8;
constexpr std::uint32_t ICON_COLOR = 0x0570CF;

// A home screen's app tile with a plus on it: "add to the home screen".
std::shared_ptr<engine::DisplayObject> makeIcon() {
    auto shape = std::make_shared<engine::Shape>();
    shape->beginFill(ICON_COLOR);
    shape->drawRoundRect(-15, -15, 30, 30, 8);
    shape->beginFill(0xFFFFFF);
    shape->drawRect(-2, -9, 4, 18);
    shape->drawRect(-9, -2, 18, 4);
    return shape;
}
}  // namespace

HomeScreenNotice::HomeScreenNotice(const std::string& title, const std::string& text) {
    // It lies over the top of the column for a while: the taps go on to the rows.
    setTouchable(false);
    tfTitle = std::make_shared<engine::TextField>(TEXT_WIDTH, TITLE_BOX_HEIGHT, title, Fonts::BODY,
                                                  TITLE_SIZE, TITLE_COLOR);
    tfTitle->setWordWrap(false);
    tfTitle->setPosition(TEXT_X, TITLE_Y);

    tfText = std::make_shared<engine::TextField>(TEXT_WIDTH, 0, text, Fonts::BODY, TEXT_SIZE, TEXT_COLOR);
    tfText->setWordWrap(true);
    tfText->setAutoSize(engine::AutoSize::VERTICAL);
    tfText->setPosition(TEXT_X, TITLE_Y + TITLE_BOX_HEIGHT);
    // Read only after wrapping and auto-size are set, since the box height depends on them. The
    // text starts at 6 + 19 = 25, so a box 30 units high gives 25 + 30 + 8 = 63.
    height = tfText->y() + tfText->boxHeight() + BOTTOM_MARGIN;

    auto card = std::make_shared<engine::Quad>(WIDTH, height, CARD_COLOR);
    card->setDropShadow(engine::DropShadow{0, 0, 1, 0x000000, 0.4});
    card->setLayoutMark(engine::DisplayObject::LayoutMark::COVER);
    setLayoutMark(LayoutMark::AREA);
    addChild(card);

    auto icon = makeIcon();
    // The icon is drawn around its own origin, so this places its centre: x is 48 / 2 + 2 = 26,
    // and the 30 unit tile spans 11 to 41, clear of the text at 52.
    icon->setPosition(ICON_COLUMN / 2 + 2, height / 2);
    addChild(icon);
    addChild(tfTitle);
    addChild(tfText);
}

void HomeScreenNotice::show(engine::Tweener& tweener, const std::shared_ptr<engine::Sprite>& parentLayer,
                            const engine::Rect& area) {
    slideIn(tweener, parentLayer, area, {WIDTH, HIDDEN_Y, SHOWN_Y, SLIDE_TIME, HOLD_TIME, FADE_TIME});
}

}  // namespace tallyhaven
