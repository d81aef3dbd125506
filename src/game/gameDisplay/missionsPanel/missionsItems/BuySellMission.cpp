/*
 * Waits for a gold sale good enough for the task. onStart subscribes to sales unless the task is
 * complete, and the first sale that reaches the multiplier ends the listening and completes it.
 */
#include "game/gameDisplay/missionsPanel/missionsItems/BuySellMission.h"

#include "game/gameDisplay/buySellPanel/BuySellGame.h"
#include "game/gameDisplay/missionsPanel/BundleForMissions.h"

namespace tallyhaven {

BuySellMission::BuySellMission(const std::string& iconPicture, int neededMultiplier, const AppString& title,
                               const AppString& description, int pointsReward,
                               const BundleForMissions& bundle, double rowWidth, bool separator)
    : SimpleMissionItem(bundle, rowWidth, iconPicture, title, description, pointsReward, separator),
      multiplier(neededMultiplier) {}

// Two tasks with the same multiplier would get the same key.
std::string BuySellMission::getDataArrayKey() const {
    return DATA_ARRAY_KEY_PREFIX + std::to_string(multiplier);
}

void BuySellMission::onStart() {
    if (isComplete()) return;
    soldSub = bundle.buySellGame.addEventListener(BuySellGame::ITEMS_SOLD, [this] { onItemsSold(); });
}

void BuySellMission::onItemsSold() {
    // With multiplier 3, a sale at 2 returns here and the task keeps listening.
    if (bundle.buySellGame.getSoldMultiplier() < multiplier) return;
    soldSub.reset();
    complete(Card::TITLE_OVER_COMPLETE);
}

}  // namespace tallyhaven
