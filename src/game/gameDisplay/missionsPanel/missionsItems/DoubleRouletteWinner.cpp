/*
 * Hands RouletteStreakMission the icon, texts, reward and streak length of the shorter roulette
 * task; no wins are counted in this class itself.
 */
#include "game/gameDisplay/missionsPanel/missionsItems/DoubleRouletteWinner.h"

#include "game/AppStrings.h"

namespace tallyhaven {

DoubleRouletteWinner::DoubleRouletteWinner(const BundleForMissions& bundle, double rowWidth, bool separator)
    : RouletteStreakMission(bundle, rowWidth, separator, "missionIconRouletteDouble", NEED_CONTINUOUS_TIMES,
                            AppStrings::rouletteDoubleMasterTitle,
                            AppStrings::rouletteDoubleMasterDescription, REWARD) {}

}  // namespace tallyhaven
