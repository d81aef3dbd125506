/*
 * Changes the points total and announces accepted changes; lastAddedPoint is set before listeners
 * are told.
 */
#include "game/gameDisplay/PointsCounter.h"

namespace tallyhaven {

void PointsCounter::addPoints(int n) {
    if (!add(n)) return;
    lastAddedPoint = n;
    announce();
}

bool PointsCounter::getPoints(int n) {
    if (!spend(n)) return false;
    announce();
    return true;
}

}  // namespace tallyhaven
