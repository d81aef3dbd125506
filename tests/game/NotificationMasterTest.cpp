#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/animation/Tweener.h"
#include "engine/display/Sprite.h"
#include "game/utils/notificationMaster/NotificationMaster.h"
#include "game/utils/notificationMaster/SimpleNotification.h"

using namespace tallyhaven;

namespace {

// Time runs in steps of 10 ms; a card that starts inside a step begins to move in the next one, so
// each card in a chain may start up to one step later than the one before it allows.
struct NotificationFixture : ::testing::Test {
    static constexpr double STEP = 0.01;
    engine::Tweener tweener;
    std::shared_ptr<engine::Sprite> layer = std::make_shared<engine::Sprite>();
    NotificationMaster master{tweener, layer, engine::Rect{0, 0, 960, 540}};
    double now = 0;

    std::shared_ptr<SimpleNotification> card(const std::string& title) {
        return std::make_shared<SimpleNotification>(nullptr, title, "text");
    }
    void runTo(double t) {
        for (long i = std::lround((t - now) / STEP); i > 0; --i) tweener.advanceTime(STEP);
        now = t;
    }
    bool onLayer(const std::shared_ptr<SimpleNotification>& c) const { return c->parent() == layer.get(); }
};

}  // namespace

TEST_F(NotificationFixture, ThreeCardsAtOnceFollowTheRhythm) {
    auto first = card("1"), second = card("2"), third = card("3");
    master.addNotification(first);
    master.addNotification(second);
    master.addNotification(third);
    EXPECT_TRUE(master.getIsWork());
    EXPECT_EQ(master.getCurNotification(), first);
    EXPECT_EQ(master.getNumWaiting(), 2);
    ASSERT_TRUE(onLayer(first));
    EXPECT_DOUBLE_EQ(first->x(), 380);
    EXPECT_DOUBLE_EQ(first->y(), -47);
    EXPECT_DOUBLE_EQ(first->alpha(), 0);

    runTo(0.25);  // in place
    EXPECT_DOUBLE_EQ(first->y(), 5);
    EXPECT_DOUBLE_EQ(first->alpha(), 1);

    runTo(2.74);
    EXPECT_FALSE(onLayer(second));
    EXPECT_DOUBLE_EQ(first->alpha(), 1);
    runTo(2.76);  // the first begins to fade and the second slides in at the same place
    EXPECT_TRUE(onLayer(second));
    EXPECT_EQ(master.getCurNotification(), second);
    EXPECT_LT(first->alpha(), 1);
    EXPECT_DOUBLE_EQ(second->x(), first->x());

    runTo(3.14);
    EXPECT_TRUE(onLayer(first));
    runTo(3.18);  // the first is gone
    EXPECT_FALSE(onLayer(first));
    EXPECT_EQ(layer->numChildren(), 1);

    runTo(5.49);
    EXPECT_FALSE(onLayer(third));
    runTo(5.53);
    EXPECT_TRUE(onLayer(third));
    EXPECT_EQ(master.getNumWaiting(), 0);

    runTo(8.22);
    EXPECT_TRUE(master.getIsWork());
    runTo(8.30);  // the third begins to fade: nothing is left to show
    EXPECT_FALSE(master.getIsWork());
    EXPECT_EQ(master.getCurNotification(), nullptr);
    EXPECT_TRUE(onLayer(third));

    runTo(8.62);
    EXPECT_TRUE(onLayer(third));
    runTo(8.70);
    EXPECT_FALSE(onLayer(third));
    EXPECT_EQ(layer->numChildren(), 0);
    EXPECT_EQ(tweener.numTweens(), 0);
}

TEST_F(NotificationFixture, LaterCardsWaitForTheHoldOrStartAtOnceWhenIdle) {
    auto first = card("1"), second = card("2"), third = card("3");
    master.addNotification(first);
    runTo(1.0);
    master.addNotification(second);  // waits for the first card's hold, 2.75 s after it began
    EXPECT_FALSE(onLayer(second));
    runTo(2.74);
    EXPECT_FALSE(onLayer(second));
    runTo(2.76);
    EXPECT_TRUE(onLayer(second));

    runTo(5.6);  // the second is fading and the master idle
    EXPECT_FALSE(master.getIsWork());
    ASSERT_TRUE(onLayer(second));
    master.addNotification(third);  // starts at once, over the fading card
    EXPECT_TRUE(onLayer(third));
    EXPECT_TRUE(master.getIsWork());
    EXPECT_EQ(layer->numChildren(), 2);
}
