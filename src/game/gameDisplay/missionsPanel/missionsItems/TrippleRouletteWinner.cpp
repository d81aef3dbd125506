/*
 * Passes the picture, texts, streak length and reward to RouletteStreakMission, whose constructor
 * and event handling do the rest; nothing is added to the counting here.
 */
#include "game/gameDisplay/missionsPanel/missionsItems/TrippleRouletteWinner.h"

#include "game/AppStrings.h"

namespace tallyhaven {

TrippleRouletteWinner::TrippleRouletteWinner(const BundleForMissions& bundle, double rowWidth, bool separator)
    : RouletteStreakMission(bundle, rowWidth, separator, "missionIconRouletteTripple", NEED_CONTINUOUS_TIMES,
                            AppStrings::rouletteTrippleMasterTitle,
                            AppStrings::rouletteTrippleMasterDescription, REWARD) {}

}  // namespace tallyhaven
