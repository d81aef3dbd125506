/*
 * Hands RouletteStreakMission the icon, texts, reward and streak length of the longer roulette
 * task; the class adds no behaviour beyond these values.
 */
#include "game/gameDisplay/missionsPanel/missionsItems/FifthRouletteWinner.h"

#include "game/AppStrings.h"

namespace tallyhaven {

FifthRouletteWinner::FifthRouletteWinner(const BundleForMissions& bundle, double rowWidth, bool separator)
    : RouletteStreakMission(bundle, rowWidth, separator, "missionIconRouletteFifth", NEED_CONTINUOUS_TIMES,
                            AppStrings::rouletteFifthMasterTitle, AppStrings::rouletteFifthMasterDescription,
                            REWARD) {}

}  // namespace tallyhaven
