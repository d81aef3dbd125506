/*
 * Fixes the base class at multiplier 5; a sale that meets it also meets the tasks for 2 and 3 if
 * they still listen.
 */
#include "game/gameDisplay/missionsPanel/missionsItems/BuySellMissionX5.h"

#include "game/AppStrings.h"

namespace tallyhaven {

BuySellMissionX5::BuySellMissionX5(const BundleForMissions& bundle, double rowWidth, bool separator)
    : BuySellMission("missionIconGoldSellerX5", 5, AppStrings::buySellMissionTitle5,
                     AppStrings::buySellMissionDescription5, REWARD, bundle, rowWidth, separator) {}

}  // namespace tallyhaven
