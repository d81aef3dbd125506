/*
 * Runs tweens through a Juggler tied to a stage and a hand-moved clock, and checks where the
 * animated values end, when callbacks fire and what registration does. Each frame moves the clock
 * first and then advances the stage, which drives the juggler.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/Clock.h"
#include "engine/display/Quad.h"
#include "engine/display/Stage.h"
#include "game/utils/nativeTween/Juggler.h"
#include "game/utils/nativeTween/Tween.h"

using namespace tallyhaven;

namespace {

struct NativeTweens : ::testing::Test {
    engine::ManualClock clock{5000};
    engine::Stage stage{1920, 1080};
    Juggler juggler{stage, clock};
    std::shared_ptr<engine::Quad> quad = std::make_shared<engine::Quad>(10, 10);

    // Frames of uneven length, as a real display gives them.
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            clock.advance(i % 3 == 0 ? 23 : 13.7);
            // The tweens progress even with zero seconds passed here, as their elapsed time comes
            // from the clock.
            stage.advanceTime(0);
        }
    }
};

}  // namespace

TEST_F(NativeTweens, EndsExactlyOnItsTargetWhateverTheFrames) {
    quad->setAlpha(0);
    auto tween = std::make_shared<Tween>(quad, 0.5);
    tween->animate("alpha", 1);
    tween->animate("x", 300);
    int completes = 0;
    tween->onComplete = [&] { ++completes; };
    juggler.add(tween);
    // Ten frames add up to 174.2 ms of the 500 ms tween, so alpha is between its ends; the next
    // forty add 678.2 ms and run past the end.
    frames(10);
    EXPECT_GT(quad->alpha(), 0);
    EXPECT_LT(quad->alpha(), 1);
    frames(40);
    EXPECT_EQ(quad->alpha(), 1);
    EXPECT_EQ(quad->x(), 300);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(juggler.containsTweens(quad.get()));
}

TEST_F(NativeTweens, DelayHoldsTheValuesThenStarts) {
    auto tween = std::make_shared<Tween>(quad, 0.2);
    tween->delay = 1;
    tween->animate("y", 100);
    int starts = 0;
    tween->onStart = [&] { ++starts; };
    juggler.add(tween);
    for (int i = 0; i < 50; ++i) {  // 50 frames of 20 ms: the delay lasts until the 50th
        clock.advance(20);
        stage.advanceTime(0.02);
    }
    EXPECT_EQ(quad->y(), 0);
    EXPECT_EQ(starts, 0);
    // Frame 51 is the first to count: 20 ms of 200 ms is a tenth of the way, so y is 10.
    clock.advance(20);
    stage.advanceTime(0.02);
    EXPECT_EQ(starts, 1);
    EXPECT_NEAR(quad->y(), 10, 1e-9);
}

TEST_F(NativeTweens, UnsupportedPropertyAndDoubleRegistration) {
    Tween tween(quad, 1);
    try {
        tween.animate("height", 5);
        FAIL() << "expected an error";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "This property no support");
    }
    auto a = std::make_shared<Tween>(quad, 1);
    auto other = std::make_shared<Tween>(std::make_shared<engine::Quad>(1, 1), 1);
    juggler.add(a);
    juggler.add(other);
    juggler.add(a);
    // One removal is enough although a was added twice, so the second add made no second entry;
    // only other remains.
    juggler.remove(a);
    EXPECT_EQ(juggler.size(), 1u);
    EXPECT_FALSE(juggler.containsTweens(quad.get()));
    // A removed tween no longer moves anything.
    a->animate("x", 50);
    frames(100);
    EXPECT_EQ(quad->x(), 0);
}
