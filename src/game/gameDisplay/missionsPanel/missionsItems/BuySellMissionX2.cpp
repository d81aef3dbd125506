/*
 * Passes 2 to the base class, which uses it both as the lowest multiplier accepted and as the end
 * of the key.
 */
#include "game/gameDisplay/missionsPanel/missionsItems/BuySellMissionX2.h"

#include "game/AppStrings.h"

namespace tallyhaven {

BuySellMissionX2::BuySellMissionX2(const BundleForMissions& bundle, double rowWidth, bool separator)
    : BuySellMission("missionIconGoldSellerX2", 2, AppStrings::buySellMissionTitle2,
                     AppStrings::buySellMissionDescription2, REWARD, bundle, rowWidth, separator) {}

}  // namespace tallyhaven
