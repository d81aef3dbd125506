#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "engine/display/Sprite.h"
#include "engine/display/Stage.h"
#include "engine/platform/Runtime.h"
#include "support/GameHarness.h"

namespace tallyhaven::testing {

// Views on the real game screen: its main layer's tweener, frames and timers, fonts and pictures.
// They sit in a layer of their own that leaves the stage after each test, as the game's views
// leave it before the tweener they were given is gone.
//
// The clock starts at 0: near today's epoch times a double holds milliseconds only to about
// 0.0002, so frame lengths taken as differences of the clock wobble by that much and a tween can
// end a frame late. Near 0 every frame is 1/60 s to far below the tweener's tolerance.
struct ViewFixture : ::testing::Test {
    static GameHarness::Options options() {
        GameHarness::Options o;
        o.clockStart = 0;
        return o;
    }
    GameHarness h{options()};
    engine::Stage& stage = *h.runtime().stage();
    engine::Tweener& tweener = h.runtime().tweener();
    engine::TimerScheduler& timers = h.runtime().timers();
    std::shared_ptr<engine::Sprite> layer = std::make_shared<engine::Sprite>();

    void SetUp() override { stage.addChild(layer); }
    void TearDown() override { layer->removeFromParent(); }

    template <class T>
    std::shared_ptr<T> put(std::shared_ptr<T> view) {
        layer->addChild(view);
        return view;
    }
};

}  // namespace tallyhaven::testing
