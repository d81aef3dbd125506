#pragma once
#include <memory>

#include "engine/core/Subscription.h"
#include "engine/display/Sprite.h"

namespace engine {
class Quad;
class Timer;
class TimerScheduler;
class Tweener;
}  // namespace engine

namespace tallyhaven {

// A white rectangle that pulses until it is stopped: after `delay` it rises to its peak opacity in
// half the flash time, after `delay` again it falls to 0 in the other half, and so on. With a run
// time it stops by itself that many seconds after start. Stopping keeps the opacity where it was;
// the next start rises from there.
class FlashAnimRepeated : public engine::Sprite {
  public:
    // The main layer's value tweener and the game's timers; both must outlive the effect.
    // runTime 0 pulses until stop().
    FlashAnimRepeated(engine::Tweener& tweener, engine::TimerScheduler& timers, double width, double height,
                      double runTime = 0, double peakAlpha = 0.3, double flashTime = 1, double delay = 0);
    ~FlashAnimRepeated() override;

    void start();
    void stop();
    bool isRunning() const { return running; }
    const std::shared_ptr<engine::Quad>& getRect() const { return rect; }

  private:
    void phaseUp();
    void phaseDown();

    engine::Tweener& tweener;
    double peakAlpha;
    double flashTime;
    double delay;
    bool running = false;
    std::shared_ptr<engine::Quad> rect;
    // The one-shot end of a limited run; absent for an endless one.
    std::unique_ptr<engine::Timer> runTimer;
    engine::Subscription runTimerSub;
};

}  // namespace tallyhaven
