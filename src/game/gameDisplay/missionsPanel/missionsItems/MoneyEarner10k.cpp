/*
 * Passes the goal, reward, icon and texts to MoneyEarnerMission, which listens to the balance and
 * completes the task.
 */
#include "game/gameDisplay/missionsPanel/missionsItems/MoneyEarner10k.h"

#include "game/AppStrings.h"

namespace tallyhaven {

MoneyEarner10k::MoneyEarner10k(const BundleForMissions& bundle, double rowWidth, bool separator)
    : MoneyEarnerMission(bundle, rowWidth, separator, "missionIconMoney10k", GOAL,
                         AppStrings::moneyEarner10kTitle, AppStrings::moneyEarner10kDescription, REWARD) {}

}  // namespace tallyhaven
