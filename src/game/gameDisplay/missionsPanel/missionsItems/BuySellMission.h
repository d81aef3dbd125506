#pragma once
#include <string>

#include "engine/core/Subscription.h"
#include "game/gameDisplay/missionsPanel/SimpleMissionItem.h"

namespace tallyhaven {

// A gold sale at `multiplier` times the rate the gold was bought at, or better. One sale can meet
// several of these tasks at once; each then announces itself, in the order of the list.
class BuySellMission : public SimpleMissionItem {
  public:
    static inline const std::string DATA_ARRAY_KEY_PREFIX = "buySellMissionX";

    BuySellMission(const std::string& iconPicture, int multiplier, const AppString& title,
                   const AppString& description, int pointsReward, const BundleForMissions& bundle,
                   double rowWidth, bool separator = false);

    void onStart() override;
    // "buySellMissionX" and the multiplier: "buySellMissionX2".
    std::string getDataArrayKey() const override;
    int getMultiplier() const { return multiplier; }

  private:
    void onItemsSold();

    int multiplier;
    engine::Subscription soldSub;
};

}  // namespace tallyhaven
