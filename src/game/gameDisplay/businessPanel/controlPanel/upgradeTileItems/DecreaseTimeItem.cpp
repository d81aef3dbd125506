#include "game/gameDisplay/businessPanel/controlPanel/upgradeTileItems/DecreaseTimeItem.h"

#include "game/AppStrings.h"
#include "game/gameDisplay/businessPanel/Business.h"
#include "game/gameDisplay/businessPanel/controlPanel/DecimalText.h"

namespace tallyhaven {

DecreaseTimeItem::DecreaseTimeItem() : UpgradesTileItem("upgradeItemTime") {
    updateLang();
}

bool DecreaseTimeItem::isNeed() const {
    return business && business->isDecreaseTimeUnlock();
}

std::string DecreaseTimeItem::getValueText() const {
    return std::string("-").append(DecimalText::format(business->getDecreaseTimePercent(), 1)).append("%");
}

void DecreaseTimeItem::refresh() {
    setUsable(business->isDecreaseTimeAvailable());
    changePercentString(getValueText());
}

void DecreaseTimeItem::onShow() {
    if (!business) return;
    refresh();
    changeSub = business->addEventListener(Business::U_DECREASE_TIME_CHANGED, [this] {
        refresh();
        dispatchSizeOrNeedChanged();
    });
}

void DecreaseTimeItem::onHide() {
    changeSub.reset();
}

void DecreaseTimeItem::onTouch(engine::TouchEvent& event) {
    if (tap.isTap(event, this) && business) business->onDecreaseTimeTouch();
}

void DecreaseTimeItem::updateLang() {
    UpgradesTileItem::updateLang();
    changeTitle(AppStrings::time);
    if (business) changePercentString(getValueText());
}

}  // namespace tallyhaven
