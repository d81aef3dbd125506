/*
 * Fixes the base class at multiplier 3: a sale at 2 leaves this task open, and the key becomes
 * "buySellMissionX3".
 */
#include "game/gameDisplay/missionsPanel/missionsItems/BuySellMissionX3.h"

#include "game/AppStrings.h"

namespace tallyhaven {

BuySellMissionX3::BuySellMissionX3(const BundleForMissions& bundle, double rowWidth, bool separator)
    : BuySellMission("missionIconGoldSellerX3", 3, AppStrings::buySellMissionTitle3,
                     AppStrings::buySellMissionDescription3, REWARD, bundle, rowWidth, separator) {}

}  // namespace tallyhaven
