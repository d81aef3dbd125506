/*
 * A variant of the shared balance task that supplies only a goal, a reward and a key.
 */
#pragma once
#include <string>

#include "game/gameDisplay/missionsPanel/missionsItems/MoneyEarnerMission.h"

namespace tallyhaven {

// "The first $ 10 000": met when the balance reaches $ 10 000.
class MoneyEarner10k : public MoneyEarnerMission {
  public:
    static inline const std::string DATA_ARRAY_KEY = "moneyEarner10kData";
    // A balance of exactly 10000 is enough, since the base turns back only smaller ones.
    static constexpr double GOAL = 10000;
    static constexpr int REWARD = 350;

    MoneyEarner10k(const BundleForMissions& bundle, double rowWidth, bool separator = false);

    std::string getDataArrayKey() const override { return DATA_ARRAY_KEY; }
};

}  // namespace tallyhaven
