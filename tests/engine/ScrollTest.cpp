#include <gtest/gtest.h>

#include "engine/display/Quad.h"
#include "engine/display/ScrollContainer.h"
#include "engine/display/Stage.h"
#include "engine/input/TouchEvent.h"
#include "engine/input/TouchProcessor.h"

using namespace engine;

namespace {

// A 200 x 100 viewport at (50, 50) over a column of ten 40-unit rows (400 high).
struct ScrollFixture : ::testing::Test {
    std::shared_ptr<Stage> stage = std::make_shared<Stage>(960, 540);
    TouchProcessor touches{*stage};
    std::shared_ptr<ScrollContainer> scroll = std::make_shared<ScrollContainer>(200, 100);
    std::vector<std::shared_ptr<Quad>> rows;

    void SetUp() override {
        scroll->setPosition(50, 50);
        for (int i = 0; i < 10; ++i) {
            rows.push_back(std::make_shared<Quad>(200, 40));
            rows.back()->setY(i * 40);
            scroll->addChild(rows.back());
        }
        stage->addChild(scroll);
    }
    void frame(int id, TouchPhase phase, double x, double y) {
        touches.enqueue(id, phase, x, y);
        touches.processQueue();
        stage->advanceTime(1.0 / 60);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) stage->advanceTime(1.0 / 60);
    }
};

}  // namespace

TEST_F(ScrollFixture, DragScrollsPastTheThresholdAndClampsAtBothEnds) {
    EXPECT_EQ(scroll->maxScrollY(), 300);
    frame(0, TouchPhase::BEGAN, 100, 120);
    frame(0, TouchPhase::MOVED, 100, 116);  // 4 units: still a tap
    EXPECT_EQ(scroll->scrollY(), 0);
    EXPECT_FALSE(scroll->isDragging());
    frame(0, TouchPhase::MOVED, 100, 110);  // past the threshold: the content follows, less the threshold
    EXPECT_TRUE(scroll->isDragging());
    EXPECT_EQ(scroll->scrollY(), 5);
    frame(0, TouchPhase::MOVED, 100, 80);
    EXPECT_EQ(scroll->scrollY(), 35);
    // What lies under a stage point moved with the content.
    EXPECT_EQ(stage->hitTest({100, 120}), rows[2].get());
    EXPECT_EQ(stage->hitTest({100, 140}), rows[3].get());
    frame(0, TouchPhase::MOVED, 100, -500);
    EXPECT_EQ(scroll->scrollY(), 300);
    frame(0, TouchPhase::MOVED, 100, 1000);
    EXPECT_EQ(scroll->scrollY(), 0);
    frames(5);
    frame(0, TouchPhase::ENDED, 100, 1000);
    frames(60);
    EXPECT_EQ(scroll->scrollY(), 0);
    EXPECT_FALSE(scroll->isScrolling());
}

TEST_F(ScrollFixture, ReleaseGlidesOnAndStops) {
    frame(0, TouchPhase::BEGAN, 100, 140);
    for (int i = 1; i <= 6; ++i) frame(0, TouchPhase::MOVED, 100, 140 - 10 * i);  // 600 units/s upwards
    const double atRelease = scroll->scrollY();
    frame(0, TouchPhase::ENDED, 100, 80);
    EXPECT_TRUE(scroll->isScrolling());
    frames(120);
    EXPECT_FALSE(scroll->isScrolling());
    EXPECT_GT(scroll->scrollY(), atRelease + 20);
    EXPECT_LE(scroll->scrollY(), 300);

    // A finger that rests before letting go does not throw the list.
    frame(1, TouchPhase::BEGAN, 100, 140);
    for (int i = 1; i <= 4; ++i) frame(1, TouchPhase::MOVED, 100, 140 + 10 * i);
    frames(20);
    const double rested = scroll->scrollY();
    frame(1, TouchPhase::ENDED, 100, 180);
    frames(30);
    EXPECT_EQ(scroll->scrollY(), rested);
}

TEST_F(ScrollFixture, TouchesStillReachTheRowAndEmptyViewportCatchesDrags) {
    const Touch* last = nullptr;
    std::vector<TouchPhase> phases;
    auto sub = rows[1]->addEventListener(TouchEvent::TOUCH, [&](Event& e) {
        last = static_cast<TouchEvent&>(e).getTouch(rows[1].get());
        if (last) phases.push_back(last->phase);
    });
    frame(0, TouchPhase::BEGAN, 100, 100);
    frame(0, TouchPhase::MOVED, 100, 60);
    frame(0, TouchPhase::ENDED, 100, 60);
    EXPECT_EQ(phases, (std::vector<TouchPhase>{TouchPhase::BEGAN, TouchPhase::MOVED, TouchPhase::ENDED}));
    EXPECT_GT(scroll->scrollY(), 0);

    // Rows taken out shrink the content: the limits follow and the scroll comes back into range.
    scroll->setScrollY(300);
    for (int i = 0; i < 7; ++i) rows[9 - i]->removeFromParent();
    EXPECT_EQ(scroll->maxScrollY(), 20);
    EXPECT_EQ(scroll->scrollY(), 20);
    // A taller viewport needs less scrolling.
    scroll->setHeight(150);
    EXPECT_EQ(scroll->maxScrollY(), 0);
    EXPECT_EQ(scroll->scrollY(), 0);
    EXPECT_EQ(scroll->height(), 150);
    // Below the last row the viewport itself takes the touch; past the viewport it does not.
    EXPECT_EQ(stage->hitTest({100, 180}), scroll.get());
    EXPECT_EQ(stage->hitTest({100, 205}), stage.get());
}

// Drawn at 1.25 pixels a unit and zoomed 1.5 (so 1.875 pixels a unit of the content), a drag and
// its glide keep the scroll on whole pixels, never past the end, and the glide still runs its
// course; a scroll set by the program stays where it was put.
TEST_F(ScrollFixture, DragsAndGlidesKeepToWholePixels) {
    stage->setPixelScale(1.25);
    scroll->setScale(1.5);
    const double perUnit = 1.25 * 1.5;
    auto onPixels = [&] {
        const double px = scroll->scrollY() * perUnit;
        return std::abs(px - std::round(px)) < 1e-9;
    };
    frame(0, TouchPhase::BEGAN, 100, 200);
    for (const double y : {190.3, 171.1, 170.9, 122.45, -400.0}) {
        frame(0, TouchPhase::MOVED, 100, y);
        EXPECT_TRUE(onPixels()) << y;
        EXPECT_LE(scroll->scrollY(), scroll->maxScrollY());
    }
    EXPECT_GT(scroll->scrollY(), scroll->maxScrollY() - 1 / perUnit);
    frames(20);
    frame(0, TouchPhase::ENDED, 100, -400);
    frame(1, TouchPhase::BEGAN, 100, 100);
    for (int i = 1; i <= 6; ++i) frame(1, TouchPhase::MOVED, 100, 100 + 7.7 * i);
    const double atRelease = scroll->scrollY();
    frame(1, TouchPhase::ENDED, 100, 100 + 7.7 * 6);
    for (int i = 0; i < 120 && scroll->isScrolling(); ++i) {
        frames(1);
        EXPECT_TRUE(onPixels());
    }
    EXPECT_LT(scroll->scrollY(), atRelease - 20);
    scroll->setScrollY(13.3);
    EXPECT_EQ(scroll->scrollY(), 13.3);
}
