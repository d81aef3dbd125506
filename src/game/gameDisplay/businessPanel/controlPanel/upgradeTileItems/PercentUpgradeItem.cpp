#include "game/gameDisplay/businessPanel/controlPanel/upgradeTileItems/PercentUpgradeItem.h"

#include "game/AppStrings.h"
#include "game/gameDisplay/businessPanel/Business.h"
#include "game/gameDisplay/businessPanel/controlPanel/DecimalText.h"

namespace tallyhaven {

PercentUpgradeItem::PercentUpgradeItem(Kind k) : UpgradesTileItem(k.pictureName), kind(std::move(k)) {
    updateLang();
}

bool PercentUpgradeItem::isNeed() const {
    return business && (business->*kind.isUnlock)();
}

bool PercentUpgradeItem::atCeiling() const {
    return kind.capped && (business->*kind.capped)() >= kind.ceiling;
}

std::string PercentUpgradeItem::getValueText() const {
    if (atCeiling()) return AppStrings::reachedMax;
    return std::string(kind.sign).append(DecimalText::format((business->*kind.step)(), 1)).append("%");
}

void PercentUpgradeItem::refresh() {
    setUsable((business->*kind.isAvailable)() && !atCeiling());
    changePercentString(getValueText());
}

void PercentUpgradeItem::onShow() {
    if (!business) return;
    refresh();
    changeSub = business->addEventListener(kind.changedEvent, [this] {
        refresh();
        dispatchSizeOrNeedChanged();
    });
}

void PercentUpgradeItem::onHide() {
    changeSub.reset();
}

void PercentUpgradeItem::onTouch(engine::TouchEvent& event) {
    if (tap.isTap(event, this) && business) (business->*kind.buy)();
}

void PercentUpgradeItem::updateLang() {
    UpgradesTileItem::updateLang();
    changeTitle(*kind.title);
    if (business) changePercentString(getValueText());
}

}  // namespace tallyhaven
