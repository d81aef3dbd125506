#include "game/gameDisplay/businessPanel/controlPanel/upgradeTileItems/IncreaseOfflineProfitItem.h"

#include "game/AppStrings.h"
#include "game/gameDisplay/businessPanel/Business.h"

namespace tallyhaven {

IncreaseOfflineProfitItem::IncreaseOfflineProfitItem()
    : PercentUpgradeItem({"upgradeItemOfflineProfit", &AppStrings::offlineProfit,
                          Business::U_INCREASE_OFFLINE_PROFIT_CHANGED, "+",
                          &Business::isIncreaseOfflineProfitUnlock,
                          &Business::isIncreaseOfflineProfitAvailable,
                          &Business::getIncreaseOfflineProfitPercent, &Business::onIncreaseOfflineProfitTouch,
                          &Business::getOfflineProfitPercent, MAX_OFFLINE_PERCENT}) {}

}  // namespace tallyhaven
