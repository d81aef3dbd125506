#pragma once
#include <string>

#include "game/gameDisplay/WholeCounter.h"

namespace tallyhaven {

// The player's stars: earned by experience level-ups and the points ladder, spent on unlocks and
// in the shop.
class StarsCounter : public WholeCounter {
  public:
    static inline const std::string DATA_KEY = "starsCounter";
    static inline const std::string STARS_CHANGED = "starsChanged";

    StarsCounter() : WholeCounter(DATA_KEY, "stars", STARS_CHANGED) {}

    // Does nothing for 0; the count stops at the largest 32-bit value instead of wrapping.
    void addStars(int n);
    // Spends n stars when there are that many; a negative n spends nothing.
    bool getStars(int n);
    int getStarsInfo() const { return count(); }
};

}  // namespace tallyhaven
