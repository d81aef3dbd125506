#include "game/gameDisplay/businessPanel/controlPanel/UpgradesTile.h"

#include <algorithm>

#include "engine/display/Quad.h"
#include "engine/display/TextField.h"
#include "game/AppStrings.h"
#include "game/gameDisplay/businessPanel/Business.h"
#include "game/gameDisplay/businessPanel/controlPanel/DecimalText.h"
#include "game/gameDisplay/businessPanel/controlPanel/upgradeTileItems/DecreaseTimeItem.h"
#include "game/gameDisplay/businessPanel/controlPanel/upgradeTileItems/IncreaseOfflineProfitItem.h"
#include "game/gameDisplay/businessPanel/controlPanel/upgradeTileItems/IncreaseProfitItem.h"
#include "game/utils/Fonts.h"

namespace tallyhaven {

namespace {
constexpr std::uint32_t XP_GROOVE_COLOR = 0x373737;
constexpr std::uint32_t TEXT_COLOR = 0x3C3C3C;
constexpr std::uint32_t FAINT_COLOR = 0xC2C2C2;
constexpr double LEFT_COLUMN = 64;
constexpr double XP_BAR_Y = 15;
constexpr double XP_TEXT_Y = 23;
constexpr double DIVIDER_X = 64;
constexpr double DIVIDER_Y = 8;
constexpr double DIVIDER_HEIGHT = 30;
constexpr double TEXT_X = 72;
constexpr double TITLE_Y = 7;
constexpr double POINTS_Y = 23;
constexpr double ITEMS_Y = 50;
constexpr double NO_UPGRADES_Y = 48;
constexpr double NO_UPGRADES_HEIGHT = 16;
constexpr double SEPARATOR_MARGIN = 10;
}  // namespace

UpgradesTile::UpgradesTile(double width, engine::TimerScheduler& timers)
    : Tile(width), timer(timers, BLINK_MS) {
    const double barX = (LEFT_COLUMN - XP_BAR_WIDTH) / 2;
    auto groove = std::make_shared<engine::Quad>(XP_BAR_WIDTH, XP_BAR_HEIGHT, XP_GROOVE_COLOR);
    groove->setPosition(barX, XP_BAR_Y);
    addChild(groove);
    xpBar = std::make_shared<engine::Quad>(XP_BAR_WIDTH, XP_BAR_HEIGHT);
    xpBar->setPosition(barX, XP_BAR_Y);
    addChild(xpBar);
    tfXp = std::make_shared<engine::TextField>(LEFT_COLUMN, 12, "", Fonts::BODY, 8, TEXT_COLOR);
    tfXp->setWordWrap(false);
    tfXp->setHAlign(engine::HAlign::CENTER);
    tfXp->setY(XP_TEXT_Y);
    addChild(tfXp);

    auto divider = std::make_shared<engine::Quad>(1, DIVIDER_HEIGHT, FAINT_COLOR);
    divider->setPosition(DIVIDER_X, DIVIDER_Y);
    addChild(divider);

    tfTitle = std::make_shared<engine::TextField>(width - TEXT_X - 4, 16, "", Fonts::BODY, 12, TEXT_COLOR);
    tfTitle->setWordWrap(false);
    tfTitle->setPosition(TEXT_X, TITLE_Y);
    addChild(tfTitle);
    tfUpgradePoints =
        std::make_shared<engine::TextField>(width - TEXT_X - 4, 14, "", Fonts::BODY, 10, POINTS_COLOR);
    tfUpgradePoints->setWordWrap(false);
    tfUpgradePoints->setPosition(TEXT_X, POINTS_Y);
    addChild(tfUpgradePoints);

    tfNoUpgrades =
        std::make_shared<engine::TextField>(width, NO_UPGRADES_HEIGHT, "", Fonts::BODY, 11, 0x7A7A7A);
    tfNoUpgrades->setWordWrap(false);
    tfNoUpgrades->setHAlign(engine::HAlign::CENTER);
    tfNoUpgrades->setVAlign(engine::VAlign::CENTER);
    tfNoUpgrades->setY(NO_UPGRADES_Y);

    separator = std::make_shared<engine::Quad>(width - 2 * SEPARATOR_MARGIN, 1, FAINT_COLOR);
    separator->setX(SEPARATOR_MARGIN);
    addChild(separator);

    aUpgradeItems = {std::make_shared<IncreaseProfitItem>(), std::make_shared<DecreaseTimeItem>(),
                     std::make_shared<IncreaseOfflineProfitItem>()};
    for (std::size_t i = 0; i < aUpgradeItems.size(); ++i) {
        aUpgradeItems[i]->setY(ITEMS_Y);
        itemSubs[i] = aUpgradeItems[i]->addEventListener(UpgradesTileItem::SIZE_OR_NEED_CHANGED, [this] {
            placeItems();
            dispatchSizeChanged();
        });
    }
    timerSub = timer.addEventListener(engine::Timer::TIMER,
                                      [this] { tfUpgradePoints->setVisible(!tfUpgradePoints->visible()); });
    updateLang();
    placeItems();
}

UpgradesTile::~UpgradesTile() = default;

double UpgradesTile::getSeparatorY() const {
    return separator->y();
}

double UpgradesTile::getHeight() const {
    return separator->y() + separator->quadHeight();
}

void UpgradesTile::setBusiness(Business& b) {
    Tile::setBusiness(b);
    for (auto& item : aUpgradeItems) item->setBusiness(b);
}

void UpgradesTile::placeItems() {
    const double frameWidth = 3 * UpgradesTileItem::WIDTH + 2 * ITEM_GAP;
    double x = (tileWidth - frameWidth) / 2;
    bool any = false;
    for (auto& item : aUpgradeItems) {
        if (item->isNeed()) {
            item->setX(x);
            if (item->parent() != this) addChild(item);
            x += UpgradesTileItem::WIDTH + ITEM_GAP;
            any = true;
        } else if (item->parent() == this) {
            removeChild(item.get());
        }
    }
    if (any) {
        if (tfNoUpgrades->parent() == this) removeChild(tfNoUpgrades.get());
        separator->setY(SEPARATOR_WITH_ITEMS);
    } else {
        if (tfNoUpgrades->parent() != this) addChild(tfNoUpgrades);
        separator->setY(NO_UPGRADES_Y + NO_UPGRADES_HEIGHT + SEPARATOR_GAP);
    }
}

void UpgradesTile::setExperience() {
    xpBar->setColor(business->getColor());
    const double share = std::clamp(business->getPercentForExp() / 100, 0.0, 1.0);
    xpBar->setSize(XP_BAR_WIDTH * share, XP_BAR_HEIGHT);
    xpBar->setVisible(share > 0);
    tfXp->setText("XP " + DecimalText::format(business->getCurrentExp(), 1) + "/" +
                  DecimalText::format(business->getNeedExp(), 1));
}

void UpgradesTile::setUpgradePoints() {
    const int points = business->getUpgradePoints();
    tfUpgradePoints->setText(AppStrings::upgradePoints + ": " + std::to_string(points));
    if (points > 0) {
        timer.start();
    } else {
        timer.reset();
        tfUpgradePoints->setVisible(true);
    }
}

void UpgradesTile::onShow() {
    if (!business) return;
    setExperience();
    setUpgradePoints();
    for (auto& item : aUpgradeItems) item->onShow();
    placeItems();
    pointsSub = business->addEventListener(Business::UPGRADE_POINTS_CHANGED, [this] { setUpgradePoints(); });
}

void UpgradesTile::onHide() {
    for (auto& item : aUpgradeItems) item->onHide();
    timer.reset();
    tfUpgradePoints->setVisible(true);
    pointsSub.reset();
}

void UpgradesTile::updateLang() {
    tfTitle->setText(AppStrings::availableUpgrades);
    tfNoUpgrades->setText(AppStrings::noUpgrades);
    if (business)
        tfUpgradePoints->setText(AppStrings::upgradePoints + ": " +
                                 std::to_string(business->getUpgradePoints()));
    for (auto& item : aUpgradeItems) item->updateLang();
}

}  // namespace tallyhaven
