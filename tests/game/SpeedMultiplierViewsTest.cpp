#include <gtest/gtest.h>

#include <memory>

#include "ViewFixture.h"
#include "engine/display/Quad.h"
#include "engine/display/RenderTexture.h"
#include "engine/display/TextField.h"
#include "engine/display/TextureData.h"
#include "game/gameDisplay/animations/FlashAnim.h"
#include "game/gameDisplay/businessPanel/SpeedMultiplier.h"
#include "game/gameDisplay/businessPanel/businessView/SpeedMultiplierLine.h"
#include "game/gameDisplay/businessPanel/businessView/SpeedMultiplierX.h"

using namespace tallyhaven;

namespace {

// A business's speed bonus with its bar and badge, as a row holds them once play has started.
struct SpeedViews : tallyhaven::testing::ViewFixture {
    SpeedMultiplier model{timers};
    std::shared_ptr<SpeedMultiplierLine> line = put(std::make_shared<SpeedMultiplierLine>(model, 0xFFC72B));
    std::shared_ptr<SpeedMultiplierX> badge =
        put(std::make_shared<SpeedMultiplierX>(tweener, model, 0x2D8CE0));

    void SetUp() override {
        ViewFixture::SetUp();
        line->start();
        badge->start();
        model.start();
    }
    void taps(int n) {
        for (int i = 0; i < n; ++i) model.onClick();
    }
    double barLength() const { return line->getLine()->quadWidth(); }
};

}  // namespace

TEST_F(SpeedViews, BarFollowsThePointsAtTheDrainTicks) {
    EXPECT_DOUBLE_EQ(barLength(), 0);
    taps(10);
    EXPECT_DOUBLE_EQ(barLength(), 0);  // a tap announces nothing; the next tick does
    h.runFor(110);
    EXPECT_NEAR(barLength(), 117 * model.getPercent() / 100, 1e-9);
    EXPECT_GT(barLength(), 117 * 0.29);
    const double before = barLength();
    h.runFor(1000);
    EXPECT_LT(barLength(), before);  // draining steadily
    EXPECT_NEAR(barLength(), 117 * model.getPercent() / 100, 1e-9);
    h.runFor(35'000);
    EXPECT_DOUBLE_EQ(barLength(), 0);

    taps(40);  // a full bar: x5 and the whole groove
    h.runFor(110);
    EXPECT_NEAR(barLength(), 117, 0.5);
    EXPECT_EQ(badge->getText()->text(), "x5");
}

TEST_F(SpeedViews, BadgeShowsEachMultiplierAboveOneWithAFlashAndHidesAtOne) {
    EXPECT_FALSE(badge->visible());  // a new bonus is x1
    const auto blank = badge->getCanvas()->data()->pixels();

    taps(7);  // 21 points: x2
    EXPECT_TRUE(badge->visible());
    EXPECT_EQ(badge->getText()->text(), "x2");
    EXPECT_TRUE(badge->getFlash()->isPlaying());
    EXPECT_NE(badge->getCanvas()->data()->pixels(), blank);
    h.frames(18);
    EXPECT_FALSE(badge->getFlash()->isPlaying());

    taps(7);  // 42 points: x3, and a flash again
    EXPECT_EQ(badge->getText()->text(), "x3");
    EXPECT_TRUE(badge->getFlash()->isPlaying());
    h.frames(18);
    // Back down to x2 as the bar drains: that change flashes too.
    while (model.getMultiplier() == 3) h.runFor(100);
    EXPECT_EQ(badge->getText()->text(), "x2");
    EXPECT_TRUE(badge->getFlash()->isPlaying());
    h.frames(18);

    while (model.getMultiplier() == 2) h.runFor(100);
    EXPECT_FALSE(badge->visible());
    EXPECT_FALSE(badge->getFlash()->isPlaying());  // falling to x1 hides the badge without a flash
}

TEST_F(SpeedViews, BadgePlateEndsAtThePicturesRightEdgeAndFollowsTheTextWidth) {
    taps(7);
    const auto& flash = *badge->getFlash();
    // The flash lies exactly over the plate.
    EXPECT_NEAR(flash.x() + flash.width(), SpeedMultiplierX::WIDTH, 1e-9);
    const engine::Rect text = badge->getText()->textBounds();
    EXPECT_NEAR(flash.x(), text.x - SpeedMultiplierX::TEXT_LEFT_PADDING, 1e-9);
    EXPECT_NEAR(flash.width(), text.width + SpeedMultiplierX::PLATE_EXTRA_WIDTH, 1e-9);
}
