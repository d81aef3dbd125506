/*
 * Counts roulette wins through two event subscriptions taken in onStart, unless the mission is
 * already complete. Both are dropped once the streak is long enough, so later spins neither change
 * the count nor complete the mission again.
 */
#include "game/gameDisplay/missionsPanel/missionsItems/RouletteStreakMission.h"

#include "game/gameDisplay/missionsPanel/BundleForMissions.h"
#include "game/gameDisplay/roulettePanel/RouletteGame.h"

namespace tallyhaven {

RouletteStreakMission::RouletteStreakMission(const BundleForMissions& bundle, double rowWidth, bool separator,
                                             const std::string& iconPicture, int needTimes,
                                             const AppString& title, const AppString& description,
                                             int pointsReward)
    : SimpleMissionItem(bundle, rowWidth, iconPicture, title, description, pointsReward, separator),
      needContinuousTimes(needTimes) {}

void RouletteStreakMission::onStart() {
    if (isComplete()) return;
    winSub = bundle.rouletteGame.addEventListener(RouletteGame::WIN, [this] { onWin(); });
    failSub = bundle.rouletteGame.addEventListener(RouletteGame::FAIL, [this] { continuousTimes = 0; });
}

void RouletteStreakMission::onWin() {
    // The win is counted before the test: with needContinuousTimes at 3, counts 1 and 2 return and
    // the third completes.
    if (++continuousTimes < needContinuousTimes) return;
    winSub.reset();
    failSub.reset();
    complete(Card::TITLE_OVER_COMPLETE, false);
}

}  // namespace tallyhaven
