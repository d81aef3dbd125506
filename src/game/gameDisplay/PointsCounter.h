#pragma once
#include <string>

#include "game/gameDisplay/WholeCounter.h"

namespace tallyhaven {

// The player's game points: earned by taps, level purchases and tasks; the points ladder reads
// the total.
class PointsCounter : public WholeCounter {
  public:
    static inline const std::string DATA_KEY = "pointsCounter";
    static inline const std::string POINTS_CHANGED = "pointsChanged";

    PointsCounter() : WholeCounter(DATA_KEY, "points", POINTS_CHANGED) {}

    // Does nothing for 0; the total stops at the largest 32-bit value instead of wrapping.
    void addPoints(int n);
    bool getPoints(int n);
    int getPointsInfo() const { return count(); }
    // The amount of the latest addition; not saved.
    int getLastAddedPoint() const { return lastAddedPoint; }

  private:
    int lastAddedPoint = 0;
};

}  // namespace tallyhaven
