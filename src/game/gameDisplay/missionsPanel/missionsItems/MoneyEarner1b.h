#pragma once
#include <string>

#include "game/gameDisplay/missionsPanel/missionsItems/MoneyEarnerMission.h"

namespace tallyhaven {

// "The first billion": met when the balance reaches $ 1 B.
class MoneyEarner1b : public MoneyEarnerMission {
  public:
    static inline const std::string DATA_ARRAY_KEY = "moneyEarner1bData";
    static constexpr double GOAL = 1000000000;
    static constexpr int REWARD = 900;

    MoneyEarner1b(const BundleForMissions& bundle, double rowWidth, bool separator = false);

    std::string getDataArrayKey() const override { return DATA_ARRAY_KEY; }
};

}  // namespace tallyhaven
