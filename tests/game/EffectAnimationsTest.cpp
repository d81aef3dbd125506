#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <vector>

#include "ViewFixture.h"
#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/display/RenderTexture.h"
#include "engine/display/TextField.h"
#include "engine/display/TextureData.h"
#include "game/AppStrings.h"
#include "game/gameDisplay/animations/FlashAnim.h"
#include "game/gameDisplay/animations/FlashAnimRepeated.h"
#include "game/gameDisplay/animations/LightAnim.h"
#include "game/gameDisplay/animations/LoadAnim.h"
#include "game/gameDisplay/animations/SaveAnim.h"
#include "game/gameDisplay/animations/SpeedUpAnim.h"
#include "game/gameDisplay/animations/UpgradeAnim.h"

using namespace tallyhaven;
using tallyhaven::testing::ViewFixture;

namespace {

using Effects = ViewFixture;

// How long each effect shows after one play, in frames of 1/60 s: tweens chained one after another
// lose no frame between them, and the needle counts its frames itself.
struct Timing {
    const char* name;
    int frames;
    // Builds the effect, plays it and gives a probe of whether it is still showing.
    std::function<std::function<bool()>(Effects&)> play;
};

const std::vector<Timing>& timings() {
    static const std::vector<Timing> table = {
        {"upgrade: 0.6 s until the fade, 0.5 s fade", 66,
         [](Effects& f) -> std::function<bool()> {
             auto a = f.put(std::make_shared<UpgradeAnim>(f.tweener));
             a->play();
             return [a] { return a->isPlaying(); };
         }},
        {"flash: 0.3 s", 18,
         [](Effects& f) -> std::function<bool()> {
             auto a = f.put(std::make_shared<FlashAnim>(f.tweener, 56, 56));
             a->play();
             return [a] { return a->isPlaying(); };
         }},
        {"needle: 1 + 12 + 60 + 23 + 1 frames", 97,
         [](Effects& f) -> std::function<bool()> {
             auto a = f.put(std::make_shared<SpeedUpAnim>(f.stage));
             a->play();
             return [a] { return a->isPlaying(); };
         }},
        {"light sweep: 0.3 s", 18,
         [](Effects& f) -> std::function<bool()> {
             auto a = f.put(std::make_shared<LightAnim>(f.tweener));
             a->play();
             return [a] { return a->isPlaying(); };
         }},
        {"save: 0.1 + 0.2 + 3 + 0.2 + 0.1 s", 216,
         [](Effects& f) -> std::function<bool()> {
             auto a = f.put(std::make_shared<SaveAnim>(f.tweener));
             a->play();
             return [a] { return a->isPlaying(); };
         }},
    };
    return table;
}

}  // namespace

TEST_F(Effects, EachEffectShowsForItsOwnTime) {
    for (const Timing& t : timings()) {
        SCOPED_TRACE(t.name);
        auto playing = t.play(*this);
        EXPECT_TRUE(playing());
        h.frames(t.frames - 1);
        EXPECT_TRUE(playing());
        h.frames(1);
        EXPECT_FALSE(playing());
    }
}

TEST_F(Effects, UpgradePopsWithOvershootFadesAfterItsHoldAndRestartsWhenPlayedAgain) {
    auto a = put(std::make_shared<UpgradeAnim>(tweener));
    const auto& pic = *a->getPicture();
    a->play();
    EXPECT_DOUBLE_EQ(pic.scaleX(), 2);
    EXPECT_DOUBLE_EQ(pic.alpha(), 0);
    h.frames(12);  // 0.2 s: past the overshoot's bottom, below scale 1
    EXPECT_LT(pic.scaleX(), 1);

    a->play();  // within 0.3 s: one pop, from the start again
    EXPECT_DOUBLE_EQ(pic.scaleX(), 2);
    EXPECT_DOUBLE_EQ(pic.alpha(), 0);
    h.frames(15);
    EXPECT_DOUBLE_EQ(pic.scaleX(), 1);
    EXPECT_DOUBLE_EQ(pic.alpha(), 1);
    h.frames(21);  // 0.6 s after the second play the fade has not begun
    EXPECT_DOUBLE_EQ(pic.alpha(), 1);
    h.frames(15);
    EXPECT_NEAR(pic.alpha(), 0.5, 1e-9);
    h.frames(14);
    EXPECT_TRUE(a->isPlaying());
    h.frames(1);
    EXPECT_FALSE(a->isPlaying());
}

TEST_F(Effects, NeedleIgnoresAPlayWhileItSweepsAndStartsAgainFromStraightUpAfterwards) {
    auto a = put(std::make_shared<SpeedUpAnim>(stage));
    a->play();
    h.frames(1);
    EXPECT_DOUBLE_EQ(a->getAngle(), -90);
    h.frames(11);
    EXPECT_DOUBLE_EQ(a->getAngle(), -2);
    h.frames(1);
    EXPECT_DOUBLE_EQ(a->getAngle(), 0);  // clamped to exactly 0, not 6
    h.frames(40);
    a->play();  // during the 60-frame hold
    EXPECT_DOUBLE_EQ(a->getAngle(), 0);
    h.frames(20 + 22);
    EXPECT_DOUBLE_EQ(a->getAngle(), 176);
    h.frames(1);
    EXPECT_DOUBLE_EQ(a->getAngle(), -176);  // past 180 it goes on from -180
    EXPECT_TRUE(a->isPlaying());
    h.frames(1);
    EXPECT_FALSE(a->isPlaying());

    a->play();
    h.frames(1);
    EXPECT_DOUBLE_EQ(a->getAngle(), -90);
    EXPECT_TRUE(a->isPlaying());
}

TEST_F(Effects, PulseStoppedAndStartedAgainRunsOneCycleFromWhereItStopped) {
    // As the bottom bar uses it: peak 0.7, 1 s flashes, 0.2 s waits.
    auto a = put(std::make_shared<FlashAnimRepeated>(tweener, timers, 58, 47, 0, 0.7, 1, 0.2));
    const auto& rect = *a->getRect();
    a->start();
    h.frames(12 + 18);  // the wait, then 18 of the 30 frames up
    EXPECT_NEAR(rect.alpha(), 0.42, 1e-9);

    a->stop();
    EXPECT_FALSE(a->visible());
    a->start();
    a->start();  // running already: nothing
    // One chain: the wait again, then up from 0.42; a chain left over from before would reach
    // the peak during this wait.
    const std::vector<std::pair<int, double>> schedule = {{12, 0.42}, {15, 0.56}, {15, 0.7}, {12, 0.7},
                                                          {30, 0},    {12, 0},    {30, 0.7}};
    for (const auto& [frames, alpha] : schedule) {
        h.frames(frames);
        EXPECT_NEAR(rect.alpha(), alpha, 1e-9);
    }

    a->stop();
    const double stoppedAt = rect.alpha();
    h.frames(90);
    EXPECT_FALSE(a->visible());
    EXPECT_DOUBLE_EQ(rect.alpha(), stoppedAt);
}

TEST_F(Effects, PulseWithARunTimeStopsByItselfThatManySecondsAfterStart) {
    auto a = put(std::make_shared<FlashAnimRepeated>(tweener, timers, 20, 20, 1.5));
    a->start();
    h.runFor(1400);
    EXPECT_TRUE(a->isRunning());
    h.runFor(200);
    EXPECT_FALSE(a->isRunning());
    EXPECT_FALSE(a->visible());
    a->start();  // a new run gets its full time again
    h.runFor(1400);
    EXPECT_TRUE(a->isRunning());
}

TEST_F(Effects, LightSweepsFromFullyLeftToFullyRightAndAResizeEndsASweepUnderWay) {
    auto a = put(std::make_shared<LightAnim>(tweener));
    a->play();
    const double start = -56 - std::numbers::sqrt2 * 30;
    EXPECT_DOUBLE_EQ(a->getBar()->x(), start);
    h.frames(9);
    EXPECT_NEAR(a->getBar()->x(), (start + 56) / 2, 1e-9);
    a->play();  // ignored while it runs
    EXPECT_NEAR(a->getBar()->x(), (start + 56) / 2, 1e-9);

    a->changeWidthAndHeight(100, 33);
    EXPECT_FALSE(a->isPlaying());
    a->play();
    EXPECT_DOUBLE_EQ(a->getBar()->x(), -100 - std::numbers::sqrt2 * 30);
    EXPECT_NEAR(a->getBar()->quadHeight(), std::hypot(100, 33) + 30, 1e-9);
    h.frames(18);
    EXPECT_FALSE(a->isPlaying());
    EXPECT_EQ(a->getBar()->parent(), nullptr);
}

TEST_F(Effects, StripesMoveOnTheirTimerAndKeepTheirWidthOutsideTwoToSix) {
    auto a = put(std::make_shared<LoadAnim>(timers, 117, 11, 0x5AAF00));
    EXPECT_DOUBLE_EQ(a->getPeriod(), 12);
    EXPECT_DOUBLE_EQ(a->getShift(), -12);
    const auto pixels = a->getStripTexture()->data()->pixels();

    a->changeStickWidth(7);
    a->changeStickWidth(1);
    EXPECT_DOUBLE_EQ(a->getPeriod(), 12);
    EXPECT_EQ(a->getStripTexture()->data()->pixels(), pixels);

    a->start();
    h.runFor(1010);  // 20 ticks: 14 units, more than one period
    EXPECT_NEAR(a->getShift(), -12 + 14 - 12, 1e-9);
    a->stop();
    h.runFor(500);
    EXPECT_NEAR(a->getShift(), -10, 1e-9);

    a->changeStickWidth(3);
    EXPECT_DOUBLE_EQ(a->getPeriod(), 6);
    EXPECT_DOUBLE_EQ(a->getShift(), -6);
    EXPECT_NE(a->getStripTexture()->data()->pixels(), pixels);
}

TEST_F(Effects, TwoSavesASecondApartShowOneConfirmation) {
    auto a = put(std::make_shared<SaveAnim>(tweener));
    a->play();
    h.frames(18);  // badge and ribbon are out: the text shows on the open ribbon
    EXPECT_DOUBLE_EQ(a->getBadge()->scaleX(), 1);
    EXPECT_NEAR(a->getRibbon()->quadWidth(), a->getOpenRibbonWidth(), 1e-9);
    EXPECT_GT(a->getOpenRibbonWidth(), SaveAnim::TEXT_OFFSET + SaveAnim::RIBBON_END_MARGIN + 20);
    EXPECT_TRUE(a->getText()->visible());

    h.frames(42);
    a->play();  // the second save, 1 s after the first
    h.frames(137);
    EXPECT_TRUE(a->getText()->visible());
    h.frames(7);  // 3.4 s: the ribbon is half rolled in, without its text
    EXPECT_FALSE(a->getText()->visible());
    EXPECT_NEAR(a->getRibbon()->quadWidth(), a->getOpenRibbonWidth() / 2, 1e-9);
    h.frames(6);
    EXPECT_DOUBLE_EQ(a->getRibbon()->quadWidth(), 0);
    EXPECT_DOUBLE_EQ(a->getBadge()->scaleX(), 1);  // the badge shrinks last
    h.frames(5);
    EXPECT_TRUE(a->isPlaying());
    h.frames(1);  // 3.6 s after the first save
    EXPECT_FALSE(a->isPlaying());
}

TEST_F(Effects, SaveRibbonFitsTheTextOfANewLanguageWhileItIsOpen) {
    AppStrings::setLang(AppStrings::EN);
    auto a = put(std::make_shared<SaveAnim>(tweener));
    a->updateLang();
    const double english = a->getOpenRibbonWidth();
    a->play();
    h.frames(30);
    AppStrings::setLang(AppStrings::RU);
    a->updateLang();
    EXPECT_EQ(a->getText()->text(), "Игра\nсохранена");
    EXPECT_GT(a->getOpenRibbonWidth(), english);
    EXPECT_DOUBLE_EQ(a->getRibbon()->quadWidth(), a->getOpenRibbonWidth());
}
