/*
 * Pins down the order and lifetime rules of event dispatch and timers, including listeners that
 * remove others, add new ones or destroy the object that is calling them. The timer tests share a
 * hand-advanced clock, and ticks fire from scheduler.advance(), so moving the clock alone triggers
 * nothing.
 */
#include <gtest/gtest.h>

#include "engine/core/EventDispatcher.h"
#include "engine/core/Timer.h"

using namespace engine;

TEST(EventDispatcher, ListenersRunInRegistrationOrder) {
    EventDispatcher d;
    std::vector<int> order;
    auto a = d.addEventListener("x", [&] { order.push_back(1); });
    auto b = d.addEventListener("x", [&] { order.push_back(2); });
    auto c = d.addEventListener("y", [&] { order.push_back(3); });
    d.dispatchEventWith("x");
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST(EventDispatcher, RemovalDuringDispatchTakesEffectAtOnceAdditionsWait) {
    EventDispatcher d;
    std::vector<int> order;
    // Declared before the listeners because the first one captures both by reference.
    Subscription second, added;
    auto first = d.addEventListener("x", [&] {
        order.push_back(1);
        second.reset();
        added = d.addEventListener("x", [&] { order.push_back(3); });
    });
    second = d.addEventListener("x", [&] { order.push_back(2); });
    d.dispatchEventWith("x");
    EXPECT_EQ(order, (std::vector<int>{1}));
    order.clear();
    // Without this the first listener would run again and replace the added one during the
    // dispatch.
    first.reset();
    d.dispatchEventWith("x");
    EXPECT_EQ(order, (std::vector<int>{3}));
}

TEST(EventDispatcher, SubscriptionOutlivingDispatcherIsHarmless) {
    Subscription s;
    {
        EventDispatcher d;
        s = d.addEventListener("x", [] {});
        EXPECT_TRUE(s.active());
    }
    // The dispatcher is gone, so the subscription reads as inactive, and the reset after it must
    // do nothing.
    EXPECT_FALSE(s.active());
    s.reset();
}

TEST(EventDispatcher, ListenerMayDestroyItsDispatcher) {
    auto d = std::make_unique<EventDispatcher>();
    int calls = 0;
    auto a = d->addEventListener("x", [&] {
        ++calls;
        d.reset();
    });
    auto b = d->addEventListener("x", [&] { ++calls; });
    // The first listener deletes the dispatcher during this call, so the second must not run. Both
    // subscriptions then outlive it.
    d->dispatchEventWith("x");
    EXPECT_EQ(calls, 1);
}

struct TimerFixture : ::testing::Test {
    ManualClock clock{1000};
    TimerScheduler scheduler{clock};
    std::vector<std::string> log;
    // Takes whole steps only, so a length that is no multiple of step overshoots: 25 would advance
    // 30.
    void runFor(double ms, double step = 10) {
        for (double t = 0; t < ms; t += step) {
            clock.advance(step);
            scheduler.advance();
        }
    }
};

TEST_F(TimerFixture, DueTicksFireInDueOrder) {
    Timer a(scheduler, 30), b(scheduler, 20);
    auto sa = a.addEventListener(Timer::TIMER, [&] { log.push_back("a"); });
    auto sb = b.addEventListener(Timer::TIMER, [&] { log.push_back("b"); });
    a.start();
    b.start();
    // One jump makes five ticks due at once, so their order comes from the scheduler and not from
    // separate advances.
    clock.advance(60);
    scheduler.advance();
    // b at 20, a at 30, b at 40, then a and b both at 60: a was started first.
    EXPECT_EQ(log, (std::vector<std::string>{"b", "a", "b", "a", "b"}));
}

TEST_F(TimerFixture, NewPeriodWhileRunningCountsFromTheChange) {
    Timer t(scheduler, 100);
    auto s = t.addEventListener(Timer::TIMER, [&] { log.push_back(std::to_string(clock.now() - 1000)); });
    t.start();
    runFor(50);
    t.setDelay(200);  // at 50: next tick at 250, then 450
    // Runs from 50 to 470, past the tick at 450 and short of the one at 650.
    runFor(420);
    EXPECT_EQ(log, (std::vector<std::string>{"250.000000", "450.000000"}));
}

TEST_F(TimerFixture, ResetStopsAndClearsCountRepeatCountCompletes) {
    Timer t(scheduler, 10, 3);
    int completes = 0;
    auto c = t.addEventListener(Timer::TIMER_COMPLETE, [&] { ++completes; });
    t.start();
    // The third tick at 30 completes the timer, and the remaining 70 ms must add nothing.
    runFor(100);
    EXPECT_EQ(t.currentCount(), 3);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(t.running());
    t.reset();
    EXPECT_EQ(t.currentCount(), 0);
    t.start();
    runFor(10);
    EXPECT_EQ(t.currentCount(), 1);
}

TEST_F(TimerFixture, TimerDestroyedInItsOwnTick) {
    auto t = std::make_unique<Timer>(scheduler, 10, 1);
    // This resets the unique_ptr, deleting the timer while its own tick is being dispatched.
    auto s = t->addEventListener(Timer::TIMER, [&] { t.reset(); });
    t->start();
    runFor(30);
    EXPECT_EQ(t, nullptr);
}

TEST_F(TimerFixture, LongSuspensionSkipsTheBacklog) {
    Timer t(scheduler, 20);
    t.start();
    clock.advance(60'000);
    scheduler.advance();
    // 60,000 ms hold 3000 periods of 20, of which at most two may fire.
    EXPECT_LE(t.currentCount(), 2);
}
