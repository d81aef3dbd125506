#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/EventDispatcher.h"

namespace engine {

class Timer;

// Fires the due ticks of every running timer, oldest due time first (ties in the order the timers
// were started). The frame loop calls advance() once per frame.
class TimerScheduler {
  public:
    explicit TimerScheduler(const Clock& clock) : clock_(clock) {}
    ~TimerScheduler();
    TimerScheduler(const TimerScheduler&) = delete;
    TimerScheduler& operator=(const TimerScheduler&) = delete;

    void advance();
    double now() const { return clock_.now(); }
    // A timer further behind than this (the application was suspended) skips its missed ticks,
    // fires once and goes on one period from now, instead of firing a burst of catch-up ticks.
    static constexpr double MAX_CATCH_UP_MS = 1000;

  private:
    friend class Timer;
    void attach(Timer* t);
    void detach(Timer* t);
    const Clock& clock_;
    std::vector<Timer*> timers_;
    std::uint64_t nextSequence_ = 1;
};

// A repeating timer with a period in milliseconds. Announces TIMER on every tick and, when a
// repeat count is set and reached, TIMER_COMPLETE after the last tick.
class Timer : public EventDispatcher {
  public:
    static inline const std::string TIMER = "timer";
    static inline const std::string TIMER_COMPLETE = "timerComplete";

    Timer(TimerScheduler& scheduler, double delayMs, int repeatCount = 0);
    ~Timer() override;

    void start();
    void stop();
    // Stops the timer and sets the tick count back to zero.
    void reset();
    // A new period; when running, the next tick comes one new period from now.
    void setDelay(double delayMs);

    double delay() const { return delay_; }
    bool running() const { return running_; }
    int currentCount() const { return count_; }
    int repeatCount() const { return repeatCount_; }

  private:
    friend class TimerScheduler;
    void fire();
    TimerScheduler* scheduler_;
    double delay_;
    int repeatCount_;
    int count_ = 0;
    bool running_ = false;
    double due_ = 0;
    std::uint64_t sequence_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace engine
