/*
 * A variant of the shared streak task that adds only its figures, which the constructor passes to
 * the base, and its key.
 */
#pragma once
#include <string>

#include "game/gameDisplay/missionsPanel/missionsItems/RouletteStreakMission.h"

namespace tallyhaven {

// "Master of roulette 1": 2 roulette wins in a row.
class DoubleRouletteWinner : public RouletteStreakMission {
  public:
    // Differs from the key of FifthRouletteWinner, which keeps the two tasks apart.
    static inline const std::string DATA_ARRAY_KEY = "doubleRouletteWinner";
    static constexpr int NEED_CONTINUOUS_TIMES = 2;
    static constexpr int REWARD = 900;

    DoubleRouletteWinner(const BundleForMissions& bundle, double rowWidth, bool separator = false);

    std::string getDataArrayKey() const override { return DATA_ARRAY_KEY; }
};

}  // namespace tallyhaven
