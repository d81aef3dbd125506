/*
 * Sets up the shared balance task for 1000000. One jump from 5000 to 2000000 meets this goal and
 * the 10000 one together.
 */
#include "game/gameDisplay/missionsPanel/missionsItems/MoneyEarner1m.h"

#include "game/AppStrings.h"

namespace tallyhaven {

MoneyEarner1m::MoneyEarner1m(const BundleForMissions& bundle, double rowWidth, bool separator)
    : MoneyEarnerMission(bundle, rowWidth, separator, "missionIconMoney1m", GOAL,
                         AppStrings::moneyEarner1mTitle, AppStrings::moneyEarner1mDescription, REWARD) {}

}  // namespace tallyhaven
