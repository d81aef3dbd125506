#include "game/gameDisplay/businessPanel/controlPanel/upgradeTileItems/DecreaseTimeItem.h"

#include "game/AppStrings.h"
#include "game/gameDisplay/businessPanel/Business.h"

namespace tallyhaven {

DecreaseTimeItem::DecreaseTimeItem()
    : PercentUpgradeItem({"upgradeItemTime", &AppStrings::time, Business::U_DECREASE_TIME_CHANGED, "-",
                          &Business::isDecreaseTimeUnlock, &Business::isDecreaseTimeAvailable,
                          &Business::getDecreaseTimePercent, &Business::onDecreaseTimeTouch}) {}

}  // namespace tallyhaven
