/*
 * Keeps the boost values in one object built on first use; each setter stores its value before
 * dispatching, so a listener reading the getter finds the new one.
 */
#include "game/gameDisplay/Modificators.h"

namespace tallyhaven {

Modificators& Modificators::getInstance() {
    // The constructor is private, so std::make_unique could not call it.
    if (!instance) instance.reset(new Modificators());
    return *instance;
}

void Modificators::resetInstance() {
    instance.reset();
}

void Modificators::changeLongTap(bool on) {
    longTap = on;
    dispatchEventWith(LONG_TAP_CHANGED);
}

void Modificators::changeClickMultiplier(int value) {
    clickMultiplier = value;
    dispatchEventWith(CLICK_MULTIPLIER_CHANGED);
}

void Modificators::changeProfitMultiplier(int value) {
    profitMultiplier = value;
    dispatchEventWith(PROFIT_MULTIPLIER_CHANGED);
}

void Modificators::changeSpeedMultiplier(int value) {
    speedMultiplier = value;
    dispatchEventWith(SPEED_MULTIPLIER_CHANGED);
}

}  // namespace tallyhaven
