/*
 * Passes additions and spending to WholeCounter, announcing only those it accepts.
 */
#include "game/gameDisplay/StarsCounter.h"

namespace tallyhaven {

void StarsCounter::addStars(int n) {
    if (add(n)) announce();
}

bool StarsCounter::getStars(int n) {
    if (!spend(n)) return false;
    announce();
    return true;
}

}  // namespace tallyhaven
