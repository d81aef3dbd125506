/*
 * Runs timers from one scheduler: start() lists a timer with its due time, advance() fires listed
 * timers until none is due, and stop() or destruction takes them off. Scheduler and timers hold
 * raw pointers to each other, so whichever goes first clears the link.
 */
#include "engine/core/Timer.h"

#include <algorithm>
#include <stdexcept>

namespace engine {

TimerScheduler::~TimerScheduler() {
    for (Timer* t : timers_) {
        t->running_ = false;
        t->scheduler_ = nullptr;
    }
}

void TimerScheduler::attach(Timer* t) {
    // A restarted timer gets a new number and so goes behind others due at the same moment.
    t->sequence_ = nextSequence_++;
    if (std::find(timers_.begin(), timers_.end(), t) == timers_.end()) timers_.push_back(t);
}

void TimerScheduler::detach(Timer* t) {
    timers_.erase(std::remove(timers_.begin(), timers_.end(), t), timers_.end());
}

void TimerScheduler::advance() {
    const double now = clock_.now();
    // Each round picks the earliest due timer afresh, because a tick may start, stop, re-period
    // or destroy any timer, itself included.
    for (;;) {
        Timer* next = nullptr;
        for (Timer* t : timers_) {
            if (!t->running_ || t->due_ > now) continue;
            if (!next || t->due_ < next->due_ || (t->due_ == next->due_ && t->sequence_ < next->sequence_))
                next = t;
        }
        if (!next) return;
        if (now - next->due_ > MAX_CATCH_UP_MS) next->due_ = now;
        // With a period of 50 and a due time of 100, now = 210 fires for 100, 150 and 200; then
        // 250 is not due.
        next->fire();
    }
}

Timer::Timer(TimerScheduler& scheduler, double delayMs, int repeatCount)
    : scheduler_(&scheduler), delay_(delayMs), repeatCount_(repeatCount) {
    // Written as a negation so that NaN fails too; a zero period could keep advance() from ever
    // finishing.
    if (!(delayMs > 0)) throw std::invalid_argument("Timer: the period must be positive");
}

Timer::~Timer() {
    *alive_ = false;
    if (scheduler_) scheduler_->detach(this);
}

void Timer::start() {
    if (running_ || !scheduler_) return;
    running_ = true;
    due_ = scheduler_->now() + delay_;
    scheduler_->attach(this);
}

void Timer::stop() {
    running_ = false;
    if (scheduler_) scheduler_->detach(this);
}

void Timer::reset() {
    stop();
    count_ = 0;
}

void Timer::setDelay(double delayMs) {
    if (!(delayMs > 0)) throw std::invalid_argument("Timer: the period must be positive");
    delay_ = delayMs;
    if (running_ && scheduler_) due_ = scheduler_->now() + delay_;
}

void Timer::fire() {
    ++count_;
    due_ += delay_;
    const bool last = repeatCount_ > 0 && count_ >= repeatCount_;
    // Stopped before TIMER goes out, so a listener that restarts the timer leaves running_ true
    // and TIMER_COMPLETE is held back.
    if (last) stop();
    // A listener may destroy or restart this timer: look at nothing of ours once it has.
    auto alive = alive_;
    dispatchEventWith(TIMER);
    if (last && *alive && !running_) dispatchEventWith(TIMER_COMPLETE);
}

}  // namespace engine
