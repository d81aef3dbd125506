/*
 * Sets up the shared balance task for 1000000000000, a goal too large for a 32-bit int but held
 * exactly by a double.
 */
#include "game/gameDisplay/missionsPanel/missionsItems/MoneyEarner1t.h"

#include "game/AppStrings.h"

namespace tallyhaven {

MoneyEarner1t::MoneyEarner1t(const BundleForMissions& bundle, double rowWidth, bool separator)
    : MoneyEarnerMission(bundle, rowWidth, separator, "missionIconMoney1t", GOAL,
                         AppStrings::moneyEarner1tTitle, AppStrings::moneyEarner1tDescription, REWARD) {}

}  // namespace tallyhaven
