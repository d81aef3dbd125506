#pragma once

#include "game/gameDisplay/missionsPanel/missionsItems/BuySellMission.h"

namespace tallyhaven {

// "Gold seller 1": a gold sale at 2 times the buying rate or better.
class BuySellMissionX2 : public BuySellMission {
  public:
    static constexpr int REWARD = 950;

    BuySellMissionX2(const BundleForMissions& bundle, double rowWidth, bool separator = false);
};

}  // namespace tallyhaven
