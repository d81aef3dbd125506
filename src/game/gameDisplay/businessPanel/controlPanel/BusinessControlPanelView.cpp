/*
 * Builds a modal window with a cached title strip and a scrolling column of tiles, and points all
 * of it at one business at a time. The expected order is setBusiness(), then show(), then hide():
 * show() lets the tiles read the business and start listening, and hide() lets them stop. Tiles
 * report a change of height with an event, and the whole column is stacked again in answer. The
 * strip is a flattened drawing, so a change to its icon or texts shows only after another
 * flatten().
 */
#include "game/gameDisplay/businessPanel/controlPanel/BusinessControlPanelView.h"

#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/display/ScrollContainer.h"
#include "engine/display/TextField.h"
#include "engine/input/TouchEvent.h"
#include "game/AppStrings.h"
#include "game/gameDisplay/SoundPlayerNames.h"
#include "game/gameDisplay/businessPanel/Business.h"
#include "game/gameDisplay/businessPanel/controlPanel/DescriptionTile.h"
#include "game/gameDisplay/businessPanel/controlPanel/MainTile.h"
#include "game/gameDisplay/businessPanel/controlPanel/ManagerTile.h"
#include "game/gameDisplay/businessPanel/controlPanel/OfflineManagerTile.h"
#include "game/gameDisplay/businessPanel/controlPanel/UpgradesTile.h"
#include "game/utils/Fonts.h"
#include "game/utils/GameArea.h"
#include "game/utils/Pictures.h"
#include "game/utils/ShowAnimator.h"
#include "game/utils/SoundPlayerSingleton.h"
#include "game/utils/buttonModer/ButtonModer.h"

namespace tallyhaven {

namespace {
constexpr double ICON_SIZE = 50;
constexpr double TEXT_X = ICON_SIZE + 6;
constexpr double NAME_Y = 6;
constexpr double LEVEL_Y = 26;
constexpr double CLOSE_MARGIN = 10;
constexpr std::uint32_t NAME_COLOR = 0x1E1E1E;
constexpr std::uint32_t LEVEL_COLOR = 0x6A6A6A;
}  // namespace

BusinessControlPanelView::BusinessControlPanelView(double gameWidth, ShowAnimator& animator,
                                                   engine::TimerScheduler& timers)
    : showAnimator(animator) {
    backdrop = std::make_shared<engine::Quad>(gameWidth, GameArea::HEIGHT, 0x000000);
    backdrop->setLayoutMark(engine::DisplayObject::LayoutMark::COVER);
    backdrop->setAlpha(BACKDROP_ALPHA);
    addChild(backdrop);

    body = std::make_shared<engine::Sprite>();
    body->setPosition((gameWidth - WIDTH) / 2, TOP);
    body->setLayoutMark(LayoutMark::AREA);
    addChild(body);

    // The title strip: the icon, then the light strip with the name and the level, kept as one
    // drawing; the close button lies over it.
    strip = std::make_shared<engine::Sprite>();
    body->addChild(strip);
    strip->addChild(std::make_shared<engine::Quad>(WIDTH, STRIP_HEIGHT, STRIP_COLOR));
    iconHolder = std::make_shared<engine::Sprite>();
    strip->addChild(iconHolder);
    // Made before the name field, whose width is what the icon, the gap and this button leave of
    // the strip.
    bClose = std::make_shared<engine::Image>(Pictures::get("buttonClose"));
    tfNameOfBusiness = std::make_shared<engine::TextField>(WIDTH - TEXT_X - bClose->width() - CLOSE_MARGIN,
                                                           20, "", Fonts::BODY, 14, NAME_COLOR);
    tfNameOfBusiness->setWordWrap(false);
    tfNameOfBusiness->setPosition(TEXT_X, NAME_Y);
    strip->addChild(tfNameOfBusiness);
    tfLevelOfBusiness = std::make_shared<engine::TextField>(tfNameOfBusiness->boxWidth(), 16, "", Fonts::BODY,
                                                            11, LEVEL_COLOR);
    tfLevelOfBusiness->setWordWrap(false);
    tfLevelOfBusiness->setPosition(TEXT_X, LEVEL_Y);
    strip->addChild(tfLevelOfBusiness);
    strip->flatten();
    bClose->setPosition(WIDTH - bClose->width() - CLOSE_MARGIN, (STRIP_HEIGHT - bClose->height()) / 2);
    body->addChild(bClose);
    ButtonModer::addButton(bClose);
    closeSub =
        bClose->addEventListener(engine::TouchEvent::TOUCH, [this](engine::Event& e) { onCloseTouch(e); });

    // The column of tiles under the strip.
    scroll = std::make_shared<engine::ScrollContainer>(WIDTH, SCROLL_HEIGHT);
    scroll->setY(STRIP_HEIGHT);
    body->addChild(scroll);
    // Starts with no height, as stackTiles() sizes it, and is added before the tiles so that it
    // lies under them.
    columnBackground = std::make_shared<engine::Quad>(WIDTH, 0, COLUMN_COLOR);
    scroll->addChild(columnBackground);
    // Room to scroll the last tile a little above the bottom edge.
    bottomSpace = std::make_shared<engine::Quad>(WIDTH, BOTTOM_SPACE);
    bottomSpace->setVisible(false);
    scroll->addChild(bottomSpace);

    // The order is that of TileIndex and also the order of the tiles from top to bottom.
    aTiles = {std::make_shared<DescriptionTile>(WIDTH), std::make_shared<MainTile>(WIDTH),
              std::make_shared<UpgradesTile>(WIDTH, timers), std::make_shared<ManagerTile>(WIDTH),
              std::make_shared<OfflineManagerTile>(WIDTH)};
    // The subscription does not depend on the tile being in the column, so a tile that was left
    // out can still ask for a new stacking.
    for (std::size_t i = 0; i < aTiles.size(); ++i)
        sizeSubs[i] = aTiles[i]->addEventListener(Tile::SIZE_CHANGED, [this] { stackTiles(); });
    stackTiles();
}

BusinessControlPanelView::~BusinessControlPanelView() = default;

// Walks the tiles with a running y. A tile that is not needed is taken out and uses no room, so
// with heights 80, 62 and 89 the tiles stand at 0, 80 and 142 and the background becomes 231 high.
// The parent checks keep a tile from being added twice or removed when it is not there.
void BusinessControlPanelView::stackTiles() {
    double y = 0;
    for (auto& tile : aTiles) {
        if (tile->isNeed()) {
            tile->setY(y);
            if (tile->parent() != scroll.get()) scroll->addChild(tile);
            y += tile->getHeight();
        } else if (tile->parent() == scroll.get()) {
            scroll->removeChild(tile.get());
        }
    }
    columnBackground->setSize(WIDTH, y);
    bottomSpace->setY(y);
}

// Needs a business to be set; both callers make sure of that first.
void BusinessControlPanelView::setLevel() {
    tfLevelOfBusiness->setText(AppStrings::level + " " + std::to_string(business->getLevel()));
    strip->flatten();
}

void BusinessControlPanelView::setBusiness(Business& b) {
    // Businesses are compared by address. For the same one the icon, name and tiles are left as
    // they are, and only the level is written again.
    const bool another = business != &b;
    business = &b;
    setLevel();
    if (!another) return;
    iconHolder->removeChildren();
    icon = b.getBitmapIcon();
    if (icon) {
        // Back to scale 1 first, so that the factors come from the picture's own size and not from
        // an earlier fit: a picture 100 wide gets 0.5. The two axes are scaled separately, so a
        // picture that is not square is stretched to 50 x 50.
        icon->setScale(1);
        icon->setScaleX(ICON_SIZE / icon->width());
        icon->setScaleY(ICON_SIZE / icon->height());
        iconHolder->addChild(icon);
    }
    tfNameOfBusiness->setText(b.getName());
    // setLevel() flattened the strip before the icon and name were changed, so it has to be drawn
    // once more.
    strip->flatten();
    for (auto& tile : aTiles) tile->setBusiness(b);
}

void BusinessControlPanelView::show() {
    setVisible(true);
    // The tiles fill in their texts here, which can change their heights and whether they are
    // needed, so stacking has to come after.
    for (auto& tile : aTiles) tile->onShow();
    stackTiles();
    // Each opening starts at the top of the column: its story and figures, not wherever the
    // column of the last business was left.
    scroll->stopScrolling();
    scroll->setScrollY(0);
    showAnimator.showDisplayObject(body, engine::Point{WIDTH / 2, SHOW_CENTRE_Y});
}

void BusinessControlPanelView::hide() {
    setVisible(false);
    // Without a business the tiles' onShow() had nothing to listen to, so there is nothing to
    // stop.
    if (!business) return;
    for (auto& tile : aTiles) tile->onHide();
}

// The cast holds because this handler is registered for TOUCH events only. It acts when the touch
// ends, not when it begins.
void BusinessControlPanelView::onCloseTouch(engine::Event& event) {
    const auto& touchEvent = static_cast<engine::TouchEvent&>(event);
    if (!touchEvent.getTouch(bClose.get(), engine::TouchPhase::ENDED)) return;
    close();
}

void BusinessControlPanelView::close() {
    hide();
    SoundPlayerSingleton::playSound(SoundPlayerNames::SOUND_CLICK_4);
}

// The shift is relative, so this must run once per banner: a second call would move the body
// another 50. The first one takes the body from 70 to 120 and the column from 373 to 323, which
// leaves the bottom edge at 493.
void BusinessControlPanelView::onGameDisplaySizeChanged() {
    body->setY(body->y() + BANNER_SHIFT);
    scroll->setHeight(scroll->viewportHeight() - BANNER_SHIFT);
}

void BusinessControlPanelView::updateLang() {
    if (business) {
        tfNameOfBusiness->setText(business->getName());
        setLevel();  // draws the strip again
    }
    // Passed on even without a business, since tiles also have fixed titles to translate.
    for (auto& tile : aTiles) tile->updateLang();
}

}  // namespace tallyhaven
