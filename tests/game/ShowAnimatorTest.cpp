#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/animation/Tweener.h"
#include "engine/display/Quad.h"
#include "engine/display/Sprite.h"
#include "game/utils/ShowAnimator.h"

using namespace tallyhaven;

namespace {

// A panel between two siblings, so the drawing order is part of what must come back.
struct ShowAnimatorFixture : ::testing::Test {
    engine::Tweener tweener;
    std::shared_ptr<engine::Sprite> parent = std::make_shared<engine::Sprite>();
    std::shared_ptr<engine::Quad> below = std::make_shared<engine::Quad>(10, 10);
    std::shared_ptr<engine::Quad> panel = std::make_shared<engine::Quad>(200, 100);
    std::shared_ptr<engine::Quad> above = std::make_shared<engine::Quad>(10, 10);

    void SetUp() override {
        parent->addChild(below);
        parent->addChild(panel);
        parent->addChild(above);
        panel->setPosition(100, 50);
    }
    void run(double seconds) {
        for (long i = std::lround(seconds / 0.01); i > 0; --i) tweener.advanceTime(0.01);
    }
    void expectBackInPlace() {
        ASSERT_EQ(panel->parent(), parent.get());
        EXPECT_EQ(parent->numChildren(), 3);
        EXPECT_EQ(parent->getChildIndex(panel.get()), 1);
        EXPECT_DOUBLE_EQ(panel->x(), 100);
        EXPECT_DOUBLE_EQ(panel->y(), 50);
        const engine::Rect b = panel->bounds(parent.get());
        EXPECT_DOUBLE_EQ(b.width, 200);
        EXPECT_DOUBLE_EQ(b.height, 100);
        EXPECT_DOUBLE_EQ(panel->alpha(), 1);
    }
};

}  // namespace

TEST_F(ShowAnimatorFixture, PopInGrowsAboutTheCentreAndEndsWithThePanelBackInPlace) {
    ShowAnimator animator(tweener);
    animator.showDisplayObject(panel, engine::Point{100, 130});

    auto* wrapper = panel->parent();
    ASSERT_NE(wrapper, parent.get());
    EXPECT_EQ(wrapper->parent(), parent.get());
    EXPECT_EQ(parent->getChildIndex(wrapper), 1);
    EXPECT_DOUBLE_EQ(wrapper->x(), 200);
    EXPECT_DOUBLE_EQ(wrapper->y(), 180);
    EXPECT_DOUBLE_EQ(wrapper->scaleX(), 0.75);
    EXPECT_DOUBLE_EQ(wrapper->alpha(), 0);
    // The centre point stays where it was while the rest grows towards it.
    const engine::Point centre = panel->localToGlobal({100, 130});
    EXPECT_DOUBLE_EQ(centre.x, 200);
    EXPECT_DOUBLE_EQ(centre.y, 180);

    run(0.05);
    EXPECT_NEAR(wrapper->scaleX(), 0.875, 1e-9);
    EXPECT_NEAR(wrapper->alpha(), 0.5, 1e-9);
    EXPECT_TRUE(animator.isShowing(panel.get()));

    run(0.06);
    expectBackInPlace();
    EXPECT_FALSE(animator.isShowing(panel.get()));
    EXPECT_EQ(tweener.numTweens(), 0);
}

TEST_F(ShowAnimatorFixture, SecondPopInWhileOneRunsStartsOverAndStillEndsInPlace) {
    ShowAnimator animator(tweener);
    animator.showDisplayObject(panel);
    run(0.05);
    auto* wrapper = panel->parent();
    animator.showDisplayObject(panel);
    EXPECT_EQ(panel->parent(), wrapper);  // the same wrapper, not one inside the other
    EXPECT_DOUBLE_EQ(wrapper->scaleX(), 0.75);
    EXPECT_EQ(parent->numChildren(), 3);

    run(0.07);  // past the first pop-in's end, not the second's
    EXPECT_EQ(panel->parent(), wrapper);
    run(0.04);
    expectBackInPlace();

    // Again, straight after the first call, with the default centre.
    animator.showDisplayObject(panel);
    animator.showDisplayObject(panel);
    run(0.11);
    expectBackInPlace();
}

TEST_F(ShowAnimatorFixture, AnimatorThatGoesMidwayPutsThePanelBack) {
    {
        ShowAnimator animator(tweener);
        animator.showDisplayObject(panel);
        run(0.03);
    }
    expectBackInPlace();
    run(0.2);  // the abandoned tween must not call into the gone animator
    expectBackInPlace();
}

TEST_F(ShowAnimatorFixture, PanelTakenElsewhereMidwayIsLeftThere) {
    ShowAnimator animator(tweener);
    animator.showDisplayObject(panel);
    auto other = std::make_shared<engine::Sprite>();
    other->addChild(panel);
    run(0.2);
    EXPECT_EQ(panel->parent(), other.get());
    EXPECT_EQ(parent->numChildren(), 2);  // no empty wrapper left behind
    // Popping it in its new home works as usual.
    animator.showDisplayObject(panel);
    run(0.11);
    EXPECT_EQ(panel->parent(), other.get());
    EXPECT_EQ(other->numChildren(), 1);
}
