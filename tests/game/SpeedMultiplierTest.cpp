/*
 * Drives the speed bonus with taps and a hand-moved clock, and checks its points, multiplier,
 * drain and announcements. A tap adds 3 points up to a cap of 100, and the multiplier follows the
 * points. The fixture's ticks step the clock by 100 ms and then run the scheduler, so the drain is
 * plain arithmetic and no test waits on real time.
 */
#include <gtest/gtest.h>

#include "EventLog.h"
#include "engine/core/Clock.h"
#include "engine/core/Timer.h"
#include "game/gameDisplay/businessPanel/SpeedMultiplier.h"

using namespace tallyhaven;
using tallyhaven::testing::EventLog;

namespace {

class SpeedMultiplierTest : public ::testing::Test {
  protected:
    engine::ManualClock clock{1'000'000};
    engine::TimerScheduler scheduler{clock};
    SpeedMultiplier bar{scheduler};
    EventLog log;

    void SetUp() override {
        log.watch(bar, {SpeedMultiplier::SPEED_POINTS_CHANGED, SpeedMultiplier::MULTIPLIER_CHANGED});
    }
    void taps(int n) {
        for (int i = 0; i < n; ++i) bar.onClick();
    }
    // Exactly `n` drain ticks of 100 ms.
    void ticks(int n) {
        for (int i = 0; i < n; ++i) {
            clock.advance(100);
            scheduler.advance();
        }
    }
};

}  // namespace

TEST_F(SpeedMultiplierTest, LevelOfTheBarGivesOneToFive) {
    struct Step {
        int taps;
        double points;
        int multiplier;
    } steps[] = {{6, 18, 1}, {1, 21, 2}, {6, 39, 2}, {1, 42, 3},  {6, 60, 3},
                 {1, 63, 4}, {6, 81, 5}, {6, 99, 5}, {1, 100, 5}, {5, 100, 5}};
    for (const auto& s : steps) {
        taps(s.taps);
        EXPECT_DOUBLE_EQ(bar.getSpeedPoints(), s.points);
        EXPECT_EQ(bar.getMultiplier(), s.multiplier) << s.points;
    }
    EXPECT_DOUBLE_EQ(bar.getPercent(), 100);
    // Only the four steps were announced; taps never announce the points themselves.
    EXPECT_EQ(log.take(), std::vector<std::string>(4, "multiplierChanged"));
}

TEST_F(SpeedMultiplierTest, TwentyPointsAreStillOneAndTwentyOneAreTwo) {
    // Emptying 100 points in 10 s is 1 point per 100 ms, so 21 points drain to 20, which gives 1
    // again.
    bar.changeDecreaseTime(10);  // one point per tick
    taps(7);
    EXPECT_EQ(bar.getMultiplier(), 2);
    bar.start();
    ticks(1);
    EXPECT_DOUBLE_EQ(bar.getSpeedPoints(), 20);
    EXPECT_EQ(bar.getMultiplier(), 1);
}

TEST_F(SpeedMultiplierTest, DrainsOnlyOnceStartedAndStopsAtExactlyZero) {
    taps(1);
    ticks(50);
    EXPECT_EQ(bar.getSpeedPoints(), 3);
    log.take();

    bar.start();
    // A second start adds no second drain; otherwise the bar would empty in about half the ticks.
    bar.start();
    // 3 points at 100/35 per second: ten ticks leave a little, the eleventh empties the bar.
    ticks(10);
    EXPECT_GT(bar.getSpeedPoints(), 0);
    ticks(1);
    EXPECT_EQ(bar.getSpeedPoints(), 0);
    ticks(20);
    EXPECT_EQ(log.count("speedPointsChanged"), 11u);
}

TEST_F(SpeedMultiplierTest, LongerDrainTimeEmptiesAFullBarInThatManySeconds) {
    bar.changeDecreaseTime(100);
    EXPECT_DOUBLE_EQ(bar.getDecreasePointsInSec(), 1);
    // 34 taps would make 102 points but stop at 100. At 0.1 a tick, 999 ticks take 99.9 and leave
    // about 0.1.
    taps(34);
    bar.start();
    ticks(999);
    EXPECT_GT(bar.getSpeedPoints(), 0);
    EXPECT_LT(bar.getSpeedPoints(), 0.11);
    ticks(2);
    EXPECT_EQ(bar.getSpeedPoints(), 0);
    // A time of 0 is ignored: the rate stays at 1 point a second.
    bar.changeDecreaseTime(0);
    EXPECT_DOUBLE_EQ(bar.getDecreasePointsInSec(), 1);
}
