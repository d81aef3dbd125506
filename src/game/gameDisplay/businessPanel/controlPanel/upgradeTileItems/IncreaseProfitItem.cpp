#include "game/gameDisplay/businessPanel/controlPanel/upgradeTileItems/IncreaseProfitItem.h"

#include "game/AppStrings.h"
#include "game/gameDisplay/businessPanel/Business.h"
#include "game/gameDisplay/businessPanel/controlPanel/DecimalText.h"

namespace tallyhaven {

IncreaseProfitItem::IncreaseProfitItem() : UpgradesTileItem("upgradeItemProfit") {
    updateLang();
}

bool IncreaseProfitItem::isNeed() const {
    return business && business->isIncreaseProfitUnlock();
}

std::string IncreaseProfitItem::getValueText() const {
    return std::string("+").append(DecimalText::format(business->getIncreaseProfitPercent(), 1)).append("%");
}

void IncreaseProfitItem::refresh() {
    setUsable(business->isIncreaseProfitAvailable());
    changePercentString(getValueText());
}

void IncreaseProfitItem::onShow() {
    if (!business) return;
    refresh();
    changeSub = business->addEventListener(Business::U_INCREASE_PROFIT_CHANGED, [this] {
        refresh();
        dispatchSizeOrNeedChanged();
    });
}

void IncreaseProfitItem::onHide() {
    changeSub.reset();
}

void IncreaseProfitItem::onTouch(engine::TouchEvent& event) {
    if (tap.isTap(event, this) && business) business->onIncreaseProfitTouch();
}

void IncreaseProfitItem::updateLang() {
    UpgradesTileItem::updateLang();
    changeTitle(AppStrings::profit);
    if (business) changePercentString(getValueText());
}

}  // namespace tallyhaven
