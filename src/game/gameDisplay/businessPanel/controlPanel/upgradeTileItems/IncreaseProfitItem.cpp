#include "game/gameDisplay/businessPanel/controlPanel/upgradeTileItems/IncreaseProfitItem.h"

#include "game/AppStrings.h"
#include "game/gameDisplay/businessPanel/Business.h"

namespace tallyhaven {

IncreaseProfitItem::IncreaseProfitItem()
    : PercentUpgradeItem({"upgradeItemProfit", &AppStrings::profit, Business::U_INCREASE_PROFIT_CHANGED, "+",
                          &Business::isIncreaseProfitUnlock, &Business::isIncreaseProfitAvailable,
                          &Business::getIncreaseProfitPercent, &Business::onIncreaseProfitTouch}) {}

}  // namespace tallyhaven
