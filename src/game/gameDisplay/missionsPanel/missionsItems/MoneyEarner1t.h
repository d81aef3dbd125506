#pragma once
#include <string>

#include "game/gameDisplay/missionsPanel/missionsItems/MoneyEarnerMission.h"

namespace tallyhaven {

// "The first trillion": met when the balance reaches $ 1 T.
class MoneyEarner1t : public MoneyEarnerMission {
  public:
    static inline const std::string DATA_ARRAY_KEY = "moneyEarner1tData";
    static constexpr double GOAL = 1000000000000;
    static constexpr int REWARD = 1750;

    MoneyEarner1t(const BundleForMissions& bundle, double rowWidth, bool separator = false);

    std::string getDataArrayKey() const override { return DATA_ARRAY_KEY; }
};

}  // namespace tallyhaven
