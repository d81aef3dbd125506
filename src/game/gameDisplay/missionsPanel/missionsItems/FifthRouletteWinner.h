/*
 * A variant of the shared streak task, made of constants for the base constructor and a key.
 */
#pragma once
#include <string>

#include "game/gameDisplay/missionsPanel/missionsItems/RouletteStreakMission.h"

namespace tallyhaven {

// "Master of roulette 3": 5 roulette wins in a row.
class FifthRouletteWinner : public RouletteStreakMission {
  public:
    static inline const std::string DATA_ARRAY_KEY = "fifthRouletteWinner";
    static constexpr int NEED_CONTINUOUS_TIMES = 5;
    static constexpr int REWARD = 9500;

    FifthRouletteWinner(const BundleForMissions& bundle, double rowWidth, bool separator = false);

    // Each streak length returns its own key, since the base class is shared between them.
    std::string getDataArrayKey() const override { return DATA_ARRAY_KEY; }
};

}  // namespace tallyhaven
