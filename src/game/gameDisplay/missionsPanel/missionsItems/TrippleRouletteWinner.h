/*
 * Sets the numbers and the data key of a streak mission, while the base class does the counting:
 * two wins, a loss and two more wins leave the count at 2.
 */
#pragma once
#include <string>

#include "game/gameDisplay/missionsPanel/missionsItems/RouletteStreakMission.h"

namespace tallyhaven {

// "Master of roulette 2": 3 roulette wins in a row.
class TrippleRouletteWinner : public RouletteStreakMission {
  public:
    static inline const std::string DATA_ARRAY_KEY = "trippleRouletteWinner";
    static constexpr int NEED_CONTINUOUS_TIMES = 3;
    static constexpr int REWARD = 2000;

    TrippleRouletteWinner(const BundleForMissions& bundle, double rowWidth, bool separator = false);

    std::string getDataArrayKey() const override { return DATA_ARRAY_KEY; }
};

}  // namespace tallyhaven
