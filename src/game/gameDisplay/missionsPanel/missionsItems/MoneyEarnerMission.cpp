/*
 * Completes a task once the balance reaches its goal. onStart subscribes to balance changes unless
 * the task is complete, and each change compares the money held at that moment, not the sum earned
 * over time.
 */
#include "game/gameDisplay/missionsPanel/missionsItems/MoneyEarnerMission.h"

#include "game/gameDisplay/MoneyCounter.h"
#include "game/gameDisplay/missionsPanel/BundleForMissions.h"

namespace tallyhaven {

MoneyEarnerMission::MoneyEarnerMission(const BundleForMissions& bundle, double rowWidth, bool separator,
                                       const std::string& iconPicture, double goalMoney,
                                       const AppString& title, const AppString& description, int pointsReward)
    : SimpleMissionItem(bundle, rowWidth, iconPicture, title, description, pointsReward, separator),
      goal(goalMoney) {}

void MoneyEarnerMission::onStart() {
    if (isComplete()) return;
    // A balance already at the goal when play starts completes the task at its next change.
    moneySub =
        bundle.moneyCounter.addEventListener(MoneyCounter::MONEY_CHANGED, [this] { onMoneyChanged(); });
}

void MoneyEarnerMission::onMoneyChanged() {
    if (bundle.moneyCounter.getMoneyInfo() < goal) return;
    // Listening ends here, so a balance that later falls below the goal is not looked at again.
    moneySub.reset();
    complete(Card::COMPLETE_OVER_TITLE);
}

}  // namespace tallyhaven
