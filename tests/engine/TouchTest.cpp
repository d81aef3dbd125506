/*
 * Feeds touches one phase at a time through a TouchProcessor into a small stage and checks which
 * objects hear of them, in what order and with which positions. The fixture nests a button in a
 * panel on the stage, and a listener on each adds a line such as "button:began" to one shared log.
 * Tests compare that log as a whole, so both the receivers and the bubbling order count.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/display/Quad.h"
#include "engine/display/Sprite.h"
#include "engine/display/Stage.h"
#include "engine/input/TouchEvent.h"
#include "engine/input/TouchProcessor.h"

using namespace engine;

namespace {

struct TouchFixture : ::testing::Test {
    std::shared_ptr<Stage> stage = std::make_shared<Stage>(960, 540);
    TouchProcessor touches{*stage};
    std::shared_ptr<Sprite> panel = std::make_shared<Sprite>();
    std::shared_ptr<Quad> button = std::make_shared<Quad>(100, 50);
    std::vector<std::string> log;
    // Declared last and so destroyed first, before the log that the listeners write to.
    std::vector<Subscription> subs;

    void SetUp() override {
        // Together the two offsets put the button at (110, 110) on the stage, so it covers x 110
        // to 210 and y 110 to 160.
        panel->setPosition(100, 100);
        button->setPosition(10, 10);
        panel->addChild(button);
        stage->addChild(panel);
        record("button", button.get());
        record("panel", panel.get());
        record("stage", stage.get());
    }
    void record(const std::string& who, DisplayObject* object) {
        subs.push_back(object->addEventListener(TouchEvent::TOUCH, [this, who, object](Event& e) {
            (void)object;
            const Touch& t = static_cast<TouchEvent&>(e).touches().front();
            // Indexed by the enum's value, so the names must stand in the order of TouchPhase,
            // counted from 0.
            static const char* phases[] = {"began", "moved", "ended"};
            log.push_back(who + ":" + phases[int(t.phase)]);
        }));
    }
    // The queue is processed after each phase, so the events of one phase are all logged before
    // the next is sent.
    void touch(int id, TouchPhase phase, double x, double y) {
        touches.enqueue(id, phase, x, y);
        touches.processQueue();
    }
};

}  // namespace

TEST_F(TouchFixture, TargetIsFixedAtBeganAndEventsBubbleToTheStage) {
    touch(0, TouchPhase::BEGAN, 120, 120);
    touch(0, TouchPhase::MOVED, 500, 400);  // far off the button
    touch(0, TouchPhase::ENDED, 600, 500);
    EXPECT_EQ(log, (std::vector<std::string>{"button:began", "panel:began", "stage:began", "button:moved",
                                             "panel:moved", "stage:moved", "button:ended", "panel:ended",
                                             "stage:ended"}));
    EXPECT_EQ(touches.numActiveTouches(), 0);
}

TEST_F(TouchFixture, TouchCarriesPositionsInAnySpace) {
    std::vector<Point> seen;
    auto s = button->addEventListener(TouchEvent::TOUCH, [&](Event& e) {
        // During BEGAN no touch is in the MOVED phase, so the result is null and only the one real
        // movement adds its two points.
        const Touch* t = static_cast<TouchEvent&>(e).getTouch(button.get(), TouchPhase::MOVED);
        if (!t) return;
        seen.push_back(t->location(button.get()));
        seen.push_back(t->previousLocation(nullptr));
        EXPECT_EQ(t->target, button.get());
    });
    touch(3, TouchPhase::BEGAN, 115, 112);
    touch(3, TouchPhase::MOVED, 115, 112);  // no movement: no event
    touch(3, TouchPhase::MOVED, 130, 140);
    ASSERT_EQ(seen.size(), 2u);
    // Button space takes off both offsets: 130 - 100 - 10 = 20 and 140 - 100 - 10 = 30. The null
    // space used for the second point gives stage coordinates.
    EXPECT_EQ(seen[0], (Point{20, 30}));
    EXPECT_EQ(seen[1], (Point{115, 112}));
}

TEST_F(TouchFixture, StrayPhasesAreIgnoredAndAFreshBeganEndsTheOldTouch) {
    touch(0, TouchPhase::MOVED, 120, 120);
    touch(0, TouchPhase::ENDED, 120, 120);
    EXPECT_TRUE(log.empty());
    touch(0, TouchPhase::BEGAN, 120, 120);
    touch(0, TouchPhase::BEGAN, 50, 50);  // the end of the first never arrived
    // The old touch ends on its own target before the new one begins; (50, 50) misses the button,
    // so the new touch belongs to the stage alone.
    EXPECT_EQ(log, (std::vector<std::string>{"button:began", "panel:began", "stage:began", "button:ended",
                                             "panel:ended", "stage:ended", "stage:began"}));
    log.clear();
    touches.endAllTouches();
    EXPECT_EQ(log, (std::vector<std::string>{"stage:ended"}));
    touch(1, TouchPhase::BEGAN, 2000, 2000);  // outside the stage area
    EXPECT_EQ(touches.numActiveTouches(), 0);
}

TEST_F(TouchFixture, ListenerMayTearDownTheChainWhileTheEventBubbles) {
    const Touch* stageSaw = nullptr;
    auto seen = stage->addEventListener(
        TouchEvent::TOUCH, [&](Event& e) { stageSaw = static_cast<TouchEvent&>(e).getTouch(stage.get()); });
    auto s = button->addEventListener(TouchEvent::TOUCH, [&](Event&) {
        // The ended event sent later reaches this listener again, when panel is already null.
        if (!panel) return;
        panel->removeFromParent();
        panel.reset();  // the last owner lets go during the dispatch
        button.reset();
    });
    touch(0, TouchPhase::BEGAN, 120, 120);
    // The chain was fixed when the event started, and its objects stayed alive through it; the
    // touch is no longer inside the stage, though.
    EXPECT_EQ(log, (std::vector<std::string>{"button:began", "panel:began", "stage:began"}));
    EXPECT_EQ(stageSaw, nullptr);
    touch(0, TouchPhase::ENDED, 120, 120);  // the target is still held by the touch
    // Being the last entry, it shows that the event went no further than the button, which has
    // lost its parent.
    EXPECT_EQ(log.back(), "button:ended");
}

TEST_F(TouchFixture, TwoFingersKeepTheirOwnTargets) {
    touch(0, TouchPhase::BEGAN, 120, 120);
    touch(1, TouchPhase::BEGAN, 800, 400);
    log.clear();
    touch(1, TouchPhase::MOVED, 120, 120);  // onto the button, but it began on the stage
    touch(0, TouchPhase::ENDED, 700, 300);
    EXPECT_EQ(log, (std::vector<std::string>{"stage:moved", "button:ended", "panel:ended", "stage:ended"}));
}
