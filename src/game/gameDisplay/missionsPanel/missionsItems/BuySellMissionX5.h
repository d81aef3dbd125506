#pragma once

#include "game/gameDisplay/missionsPanel/missionsItems/BuySellMission.h"

namespace tallyhaven {

// "Gold seller 3": a gold sale at 5 times the buying rate or better.
class BuySellMissionX5 : public BuySellMission {
  public:
    static constexpr int REWARD = 4000;

    BuySellMissionX5(const BundleForMissions& bundle, double rowWidth, bool separator = false);
};

}  // namespace tallyhaven
