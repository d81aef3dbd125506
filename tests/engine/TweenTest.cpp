/*
 * Drives a Tweener by hand with advanceTime and checks property values, callbacks and the tweens
 * left over at chosen moments. Time passes only through those calls, so each expected value
 * follows from the sum of the steps so far. Between them the tests cover delays, easing curves,
 * cancelling, changes made from inside callbacks, and targets that vanish before their tween ends.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "engine/animation/Tweener.h"
#include "engine/display/Quad.h"

using namespace engine;

namespace {
constexpr double FRAME = 1.0 / 60;
}

TEST(Tweener, DelayThenLinearProgressEndingExactly) {
    Tweener tw;
    auto q = std::make_shared<Quad>(10, 10);
    int completed = 0, started = 0;
    tw.tween(q, 0.5, {{"x", 100}, {"alpha", 0}},
             {.delay = 0.25, .onStart = [&] { ++started; }, .onComplete = [&] { ++completed; }});
    q->setX(20);  // the start value is read when the delay is over
    tw.advanceTime(0.2);
    EXPECT_EQ(q->x(), 20);
    EXPECT_EQ(started, 0);
    tw.advanceTime(0.1);  // 0.05 s into the tween
    EXPECT_EQ(started, 1);
    // The steps add up to 0.3 s, less the delay of 0.25 s: a tenth of the 0.5 s duration. From 20
    // to 100 that is 28, and alpha falls from 1 to 0.9.
    EXPECT_NEAR(q->x(), 20 + 80 * 0.1, 1e-9);
    EXPECT_NEAR(q->alpha(), 0.9, 1e-9);
    for (int i = 0; i < 26; ++i) tw.advanceTime(FRAME);  // 0.05 + 26/60 = 0.4833 s
    EXPECT_EQ(completed, 0);
    EXPECT_LT(q->x(), 100);
    tw.advanceTime(FRAME);  // 0.5 s, a hair short in floating point: still done
    EXPECT_EQ(completed, 1);
    // Compared exactly: the last step must set the end value itself, not a product of rounded
    // progress.
    EXPECT_EQ(q->x(), 100);
    EXPECT_EQ(q->alpha(), 0);
    EXPECT_FALSE(tw.containsTweens(q.get()));
    tw.advanceTime(1);
    EXPECT_EQ(completed, 1);
}

TEST(Tweener, EaseOutBackOvershootsThenSettles) {
    EXPECT_EQ(ease(Transition::EASE_OUT_BACK, 0), 0);
    EXPECT_DOUBLE_EQ(ease(Transition::EASE_OUT_BACK, 1), 1);
    // Samples the curve in hundredths to find its highest point and where it lies.
    double peak = 0, peakAt = 0;
    for (int i = 1; i < 100; ++i) {
        const double v = ease(Transition::EASE_OUT_BACK, i / 100.0);
        if (v > peak) peak = v, peakAt = i / 100.0;
    }
    EXPECT_NEAR(peak, 1.1, 0.01);  // about a tenth past the target
    EXPECT_GT(peakAt, 0.5);
    EXPECT_LT(peakAt, 0.8);
    EXPECT_GT(ease(Transition::EASE_OUT_BACK, 0.3), ease(Transition::LINEAR, 0.3));
    EXPECT_LT(ease(Transition::EASE_IN_BACK, 0.2), 0);  // pulls back before it goes
    for (Transition t : {Transition::LINEAR, Transition::EASE_IN, Transition::EASE_OUT,
                         Transition::EASE_IN_OUT, Transition::EASE_IN_BACK, Transition::EASE_IN_OUT_BACK}) {
        EXPECT_NEAR(ease(t, 0), 0, 1e-12);
        EXPECT_NEAR(ease(t, 1), 1, 1e-12);
    }

    Tweener tw;
    auto q = std::make_shared<Quad>(10, 10);
    // Going from 1 to 2, an overshoot of a tenth peaks near 2.1; the limit of 2.05 below leaves
    // room for frames that miss the exact peak. The one name "scale" drives both axes.
    tw.tween(q, 1, {{"scale", 2}}, {.transition = Transition::EASE_OUT_BACK});
    double maxScale = 0;
    for (int i = 0; i < 60; ++i) {
        tw.advanceTime(FRAME);
        maxScale = std::max(maxScale, q->scaleX());
    }
    EXPECT_GT(maxScale, 2.05);
    EXPECT_DOUBLE_EQ(q->scaleX(), 2);
    EXPECT_DOUBLE_EQ(q->scaleY(), 2);
}

TEST(Tweener, RemoveTweensCancelsOnlyThatTargetWithoutCallbacks) {
    Tweener tw;
    auto a = std::make_shared<Quad>(10, 10), b = std::make_shared<Quad>(10, 10);
    int calls = 0;
    tw.tween(a, 1, {{"x", 10}}, {.onComplete = [&] { ++calls; }});
    tw.tween(a, 1, {{"y", 10}}, {.onUpdate = [&] { ++calls; }});
    // The third argument ties the call to a, so removing the tweens of a cancels it too.
    tw.delayedCall(
        0.5, [&] { ++calls; }, a.get());
    tw.tween(b, 1, {{"x", 10}});
    int value = 0;
    // A tween without a display object: the address serves as its target and the setter receives
    // each value.
    tw.tween(&value, 1, 0, 10, [&](double v) { value = int(v); });
    tw.advanceTime(0.1);
    // The first step has already run onUpdate, so the count restarts to show only calls made after
    // the removal.
    calls = 0;
    EXPECT_TRUE(tw.containsTweens(a.get()));
    tw.removeTweens(a);
    EXPECT_FALSE(tw.containsTweens(a.get()));
    EXPECT_TRUE(tw.containsTweens(b.get()));
    tw.advanceTime(1);
    EXPECT_EQ(calls, 0);
    EXPECT_NEAR(a->x(), 1, 1e-9);  // left where it was
    EXPECT_EQ(b->x(), 10);
    EXPECT_EQ(value, 10);
    EXPECT_EQ(tw.numTweens(), 0);
}

TEST(Tweener, CallbacksMayAddAndRemoveTweens) {
    Tweener tw;
    auto q = std::make_shared<Quad>(10, 10);
    std::vector<std::string> log;
    TweenId other = tw.delayedCall(0.2, [&] { log.push_back("other"); });
    tw.tween(q, 0.1, {{"x", 50}}, {.onComplete = [&] {
                 log.push_back("first");
                 // Removed at 0.15 s, before its 0.2 s are up, so "other" must not appear in the
                 // log.
                 tw.removeById(other);
                 // A chained tween of the same target starts in the next advance.
                 tw.tween(q, 0.1, {{"x", 0}}, {.onComplete = [&] { log.push_back("second"); }});
                 EXPECT_TRUE(tw.containsTweens(q.get()));
             }});
    tw.advanceTime(0.15);
    EXPECT_EQ(q->x(), 50);
    tw.advanceTime(0.05);
    // The 0.05 s left over from the first tween are not passed on to the chained one; this step
    // alone brings it halfway from 50 to 0.
    EXPECT_NEAR(q->x(), 25, 1e-9);
    tw.advanceTime(0.05);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(q->x(), 0);
}

TEST(Tweener, GoneTargetsEndSilentlyAndBadNamesThrow) {
    Tweener tw;
    auto q = std::make_shared<Quad>(10, 10);
    bool completed = false;
    tw.tween(q, 1, {{"x", 5}}, {.onComplete = [&] { completed = true; }});
    // Drops the last owner: the tween does not keep its target alive.
    q.reset();
    tw.advanceTime(2);
    EXPECT_FALSE(completed);
    EXPECT_EQ(tw.numTweens(), 0);
    auto r = std::make_shared<Quad>(10, 10);
    // An unknown name is refused when the tween is created, not at the first advance.
    EXPECT_THROW(tw.tween(r, 1, {{"colour", 1}}), std::logic_error);
    // Tweening the size scales the object there.
    tw.tween(r, 0.5, {{"width", 40}});
    tw.advanceTime(0.5);
    EXPECT_DOUBLE_EQ(r->width(), 40);
}
