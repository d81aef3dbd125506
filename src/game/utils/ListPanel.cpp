/*
 * Assembles the panel once, in the constructor, from back to front: the veil, then a centred
 * column with the scrolling list, the header and its shadow. Rows arrive later through the
 * templates in the class, which append each one with addToList, place them by height and finish in
 * setListBottom, so the backing and the room below follow the rows' total height. Title changes
 * and the pop-in leave the rows alone.
 */
#include "game/utils/ListPanel.h"

#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/display/ScrollContainer.h"
#include "engine/display/TextField.h"
#include "game/utils/ColorChanger.h"
#include "game/utils/Fonts.h"
#include "game/utils/GameArea.h"
#include "game/utils/Pictures.h"
#include "game/utils/ShowAnimator.h"
#include "game/utils/TextFields.h"

namespace tallyhaven {

namespace {
constexpr double ICON_Y = 5;
constexpr double TITLE_Y = 42;
constexpr double TITLE_SIZE = 15;
constexpr double TITLE_SHADE = 0.2;
constexpr double SHADOW_HEIGHT = 5;
constexpr double SHADOW_ALPHA = 0.3;
}  // namespace

ListPanel::ListPanel(double gameWidth, ShowAnimator& animator, const std::string& headerPicture,
                     const std::string& iconPicture, std::uint32_t headerColor, const std::string& title)
    : showAnimator(animator) {
    veil = std::make_shared<engine::Quad>(gameWidth, GameArea::HEIGHT, 0x000000);
    veil->setAlpha(BACKDROP_ALPHA);
    // It takes every touch meant for the list under it; only the bottom bar closes the panel.
    addChild(veil);

    layout = std::make_shared<engine::Sprite>();
    // A gameWidth of 320 puts the column at x = (320 - 260) / 2 = 30.
    layout->setPosition((gameWidth - WIDTH) / 2, TOP);
    addChild(layout);

    scroll = std::make_shared<engine::ScrollContainer>(WIDTH, LIST_HEIGHT);
    scroll->setY(HEADER_HEIGHT);
    layout->addChild(scroll);
    // Added before any row so that rows draw over it; its height stays 0 until setListBottom is
    // first called.
    backing = std::make_shared<engine::Quad>(WIDTH, 0, LIST_COLOR);
    scroll->addChild(backing);
    // Room to scroll the last row a little above the bottom edge.
    bottomSpace = std::make_shared<engine::Quad>(WIDTH, BOTTOM_SPACE);
    bottomSpace->setVisible(false);
    scroll->addChild(bottomSpace);

    // Built after the list because the shadow starts at the same y as the list and has to draw
    // over it.
    buildHeader(headerPicture, iconPicture, headerColor, title);
}

ListPanel::~ListPanel() = default;

void ListPanel::buildHeader(const std::string& headerPicture, const std::string& iconPicture,
                            std::uint32_t headerColor, const std::string& title) {
    // The header's picture, icon and title make one drawing, made again only when the title
    // changes; its shadow falls over the top of the list.
    header = std::make_shared<engine::Sprite>();
    header->setTouchable(false);
    header->addChild(std::make_shared<engine::Image>(Pictures::get(headerPicture)));
    auto icon = std::make_shared<engine::Image>(Pictures::get(iconPicture));
    icon->setPosition((WIDTH - icon->width()) / 2, ICON_Y);
    header->addChild(icon);
    tfTitle =
        TextFields::column(WIDTH, title, Fonts::BODY, TITLE_SIZE,
                           ColorChanger::changeBrightness(headerColor, TITLE_SHADE), engine::HAlign::CENTER);
    tfTitle->setY(TITLE_Y);
    header->addChild(tfTitle);
    header->flatten();
    layout->addChild(header);

    auto shadow = std::make_shared<engine::Quad>(WIDTH, SHADOW_HEIGHT, 0x000000);
    // Alpha runs from 0.3 on the first two vertices to 0 on the last two, so the shadow fades out
    // over its 5 units.
    shadow->setVertexAlpha(0, SHADOW_ALPHA);
    shadow->setVertexAlpha(1, SHADOW_ALPHA);
    shadow->setVertexAlpha(2, 0);
    shadow->setVertexAlpha(3, 0);
    shadow->setY(HEADER_HEIGHT);
    shadow->setTouchable(false);
    layout->addChild(shadow);
}

void ListPanel::setTitle(const std::string& title) {
    tfTitle->setText(title);
    // The header is kept as one finished drawing, so the new text shows only once it is flattened
    // again.
    header->flatten();
}

void ListPanel::popIn() {
    showAnimator.showDisplayObject(layout, engine::Point{WIDTH / 2, SHOW_CENTRE_Y});
}

void ListPanel::addToList(const std::shared_ptr<engine::DisplayObject>& row) {
    scroll->addChild(row);
}

// Rows of 40, 60 and 50 units give y = 150: the backing covers 0 to 150 and the room below takes
// 150 to 166.
void ListPanel::setListBottom(double y) {
    backing->setSize(WIDTH, y);
    bottomSpace->setY(y);
}

// Both changes are relative, so each call shifts by another 45 units. The first moves the column
// from 71 to 116 and cuts the list from 358 to 313, which keeps its bottom edge at 494.
void ListPanel::onGameDisplaySizeChanged() {
    layout->setY(layout->y() + BANNER_SHIFT);
    scroll->setHeight(scroll->viewportHeight() - BANNER_SHIFT);
}

}  // namespace tallyhaven
