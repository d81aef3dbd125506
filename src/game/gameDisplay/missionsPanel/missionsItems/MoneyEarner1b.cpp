/*
 * Sets up the shared balance task with a goal of 1000000000; a balance of 999999999 still leaves
 * it open.
 */
#include "game/gameDisplay/missionsPanel/missionsItems/MoneyEarner1b.h"

#include "game/AppStrings.h"

namespace tallyhaven {

MoneyEarner1b::MoneyEarner1b(const BundleForMissions& bundle, double rowWidth, bool separator)
    : MoneyEarnerMission(bundle, rowWidth, separator, "missionIconMoney1b", GOAL,
                         AppStrings::moneyEarner1bTitle, AppStrings::moneyEarner1bDescription, REWARD) {}

}  // namespace tallyhaven
