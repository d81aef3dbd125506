/*
 * Keeps the level of a bar that clicks raise and a timer lowers ten times a second, and announces
 * when its multiplier steps; a click that causes no step is announced only with the next tick.
 */
#include "game/gameDisplay/businessPanel/SpeedMultiplier.h"

#include <algorithm>

namespace tallyhaven {

SpeedMultiplier::SpeedMultiplier(engine::TimerScheduler& scheduler, double maxSpeedPoints)
    : maxSpeedPoints(maxSpeedPoints),
      decreasePointsInSec(maxSpeedPoints / 35),
      timer(scheduler, timeForTimerInSec * 1000) {
    timerSub = timer.addEventListener(engine::Timer::TIMER, [this] { onTimer(); });
}

void SpeedMultiplier::start() {
    timer.start();
}

void SpeedMultiplier::onClick() {
    addSpeedPoints(speedPointsForClick);
}

void SpeedMultiplier::changeDecreaseTime(double seconds) {
    // Written as a negation so that NaN is refused as well as zero and negative times.
    if (!(seconds > 0)) return;
    decreasePointsInSec = maxSpeedPoints / seconds;
}

void SpeedMultiplier::addSpeedPoints(double amount) {
    // At 100 points the next formula gives 100 / 101 * 5 = 4.95, cut to 4, plus 1 = 5; without the
    // extra 1 in the divisor a full bar would reach 6.
    curSpeedPoints = std::max(std::min(curSpeedPoints + amount, maxSpeedPoints), 0.0);
    prevMultiplier = multiplier;
    // Kept in exactly this order of operations: the step points depend on the rounding.
    multiplier = static_cast<int>(curSpeedPoints / (maxSpeedPoints + 1) * maxMultiplier) + 1;
    if (multiplier != prevMultiplier) dispatchEventWith(MULTIPLIER_CHANGED);
}

void SpeedMultiplier::onTimer() {
    if (curSpeedPoints <= 0) return;
    addSpeedPoints(-(decreasePointsInSec * timeForTimerInSec));
    dispatchEventWith(SPEED_POINTS_CHANGED);
}

}  // namespace tallyhaven
