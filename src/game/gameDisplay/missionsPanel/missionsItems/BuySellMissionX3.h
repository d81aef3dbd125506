#pragma once

#include "game/gameDisplay/missionsPanel/missionsItems/BuySellMission.h"

namespace tallyhaven {

// "Gold seller 2": a gold sale at 3 times the buying rate or better.
class BuySellMissionX3 : public BuySellMission {
  public:
    static constexpr int REWARD = 1500;

    BuySellMissionX3(const BundleForMissions& bundle, double rowWidth, bool separator = false);
};

}  // namespace tallyhaven
