/*
 * Pulses a white rectangle by chaining two tweens: phaseUp starts phaseDown when it completes, and
 * phaseDown starts phaseUp again. The running flag guards both ends of the chain, so it is set
 * before the first phase begins. A limited run also has a timer that ends it through the same stop
 * that callers use.
 */
#include "game/gameDisplay/animations/FlashAnimRepeated.h"

#include "engine/animation/Tweener.h"
#include "engine/core/Timer.h"
#include "engine/display/Quad.h"

namespace tallyhaven {

FlashAnimRepeated::FlashAnimRepeated(engine::Tweener& tweener, engine::TimerScheduler& timers, double width,
                                     double height, double runTime, double peakAlpha, double flashTime,
                                     double delay)
    : tweener(tweener),
      peakAlpha(peakAlpha),
      flashTime(flashTime),
      delay(delay),
      rect(std::make_shared<engine::Quad>(width, height, 0xFFFFFF)) {
    rect->setAlpha(0);
    addChild(rect);
    setVisible(false);
    setTouchable(false);
    if (runTime > 0) {
        // The run time is given in seconds and the timer takes milliseconds, so 2.5 becomes 2500.
        runTimer = std::make_unique<engine::Timer>(timers, runTime * 1000, 1);
        runTimerSub = runTimer->addEventListener(engine::Timer::TIMER, [this] { stop(); });
    }
}

FlashAnimRepeated::~FlashAnimRepeated() {
    // The pending phase's callback captures this and would otherwise fire on a destroyed object.
    tweener.removeTweens(rect.get());
}

void FlashAnimRepeated::start() {
    // A start during a run is ignored, so it neither adds a second chain nor extends a limited
    // run.
    if (running) return;
    running = true;
    setVisible(true);
    phaseUp();
    if (runTimer) {
        runTimer->reset();
        runTimer->start();
    }
}

void FlashAnimRepeated::stop() {
    if (!running) return;
    running = false;
    setVisible(false);
    // Cancelling the pending phase is what keeps a later start from running a second chain
    // beside the first.
    tweener.removeTweens(rect.get());
    // A run stopped by hand must not cut short the next one with its old end.
    if (runTimer) runTimer->stop();
}

void FlashAnimRepeated::phaseUp() {
    engine::TweenOptions o;
    o.delay = delay;
    o.onComplete = [this] {
        if (running) phaseDown();
    };
    // The delay comes before each half, so a flash time of 1 with a delay of 0.2 gives a full
    // cycle of 1.4 seconds.
    tweener.tween(rect, flashTime / 2, {{"alpha", peakAlpha}}, std::move(o));
}

void FlashAnimRepeated::phaseDown() {
    engine::TweenOptions o;
    o.delay = delay;
    o.onComplete = [this] {
        if (running) phaseUp();
    };
    tweener.tween(rect, flashTime / 2, {{"alpha", 0}}, std::move(o));
}

}  // namespace tallyhaven
