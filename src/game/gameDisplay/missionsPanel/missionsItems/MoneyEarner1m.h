/*
 * A variant of the shared balance task, told apart from the other goals by its constants and its
 * key.
 */
#pragma once
#include <string>

#include "game/gameDisplay/missionsPanel/missionsItems/MoneyEarnerMission.h"

namespace tallyhaven {

// "The first million": met when the balance reaches $ 1 000 000.
class MoneyEarner1m : public MoneyEarnerMission {
  public:
    static inline const std::string DATA_ARRAY_KEY = "moneyEarner1mData";
    // A balance of 999999 falls short, while 1000000 itself meets the goal.
    static constexpr double GOAL = 1000000;
    static constexpr int REWARD = 650;

    MoneyEarner1m(const BundleForMissions& bundle, double rowWidth, bool separator = false);

    std::string getDataArrayKey() const override { return DATA_ARRAY_KEY; }
};

}  // namespace tallyhaven
