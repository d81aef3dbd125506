#include "game/gameDisplay/businessPanel/controlPanel/upgradeTileItems/IncreaseOfflineProfitItem.h"

#include "game/AppStrings.h"
#include "game/gameDisplay/businessPanel/Business.h"
#include "game/gameDisplay/businessPanel/controlPanel/DecimalText.h"

namespace tallyhaven {

namespace {
// The offline share never grows past this.
constexpr double MAX_OFFLINE_PERCENT = 50;
}  // namespace

IncreaseOfflineProfitItem::IncreaseOfflineProfitItem() : UpgradesTileItem("upgradeItemOfflineProfit") {
    updateLang();
}

bool IncreaseOfflineProfitItem::isNeed() const {
    return business && business->isIncreaseOfflineProfitUnlock();
}

std::string IncreaseOfflineProfitItem::getValueText() const {
    if (business->getOfflineProfitPercent() >= MAX_OFFLINE_PERCENT) return AppStrings::reachedMax;
    return std::string("+")
        .append(DecimalText::format(business->getIncreaseOfflineProfitPercent(), 1))
        .append("%");
}

void IncreaseOfflineProfitItem::refresh() {
    setUsable(business->isIncreaseOfflineProfitAvailable() &&
              business->getOfflineProfitPercent() < MAX_OFFLINE_PERCENT);
    changePercentString(getValueText());
}

void IncreaseOfflineProfitItem::onShow() {
    if (!business) return;
    refresh();
    changeSub = business->addEventListener(Business::U_INCREASE_OFFLINE_PROFIT_CHANGED, [this] {
        refresh();
        dispatchSizeOrNeedChanged();
    });
}

void IncreaseOfflineProfitItem::onHide() {
    changeSub.reset();
}

void IncreaseOfflineProfitItem::onTouch(engine::TouchEvent& event) {
    if (tap.isTap(event, this) && business) business->onIncreaseOfflineProfitTouch();
}

void IncreaseOfflineProfitItem::updateLang() {
    UpgradesTileItem::updateLang();
    changeTitle(AppStrings::offlineProfit);
    if (business) changePercentString(getValueText());
}

}  // namespace tallyhaven
