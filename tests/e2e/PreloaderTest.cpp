/*
 * Runs the sponsor's intro on a 1100 by 620 screen, from its first frame to the hand-over to the
 * game screen, and checks that a tap on the logo opens the sponsor's address. Each test goes to
 * the preloader display itself and then steps the frames by hand. The intro hangs on the runtime's
 * native stage, so its scale and the taps on it are in device pixels.
 */
#include <gtest/gtest.h>

#include "engine/display/Stage.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/platform/Runtime.h"
#include "engine/render/Renderer.h"
#include "game/AppDisplayList.h"
#include "game/Main.h"
#include "game/MainScene.h"
#include "game/PreloaderDisplay.h"
#include "game/displaySystem/DisplayDispetcher.h"
#include "game/quorvanePreloader/QuorvanePreloader.h"
#include "game/quorvanePreloader/SponsorPreload.h"
#include "game/utils/SponsorAddress.h"
#include "support/GameHarness.h"
#include "support/Shots.h"

using namespace tallyhaven;
using tallyhaven::testing::GameHarness;

namespace {

struct Preloader : ::testing::Test {
    GameHarness::Options options() {
        GameHarness::Options o;
        o.device = {1100, 620};
        return o;
    }
    // options() runs while the fixture is still being built, so it must not rely on other members.
    GameHarness h{options()};
    DisplayDispetcher& dispetcher() {
        return *dynamic_cast<DisplayDispetcher*>(h.session().main().scene().getDisplayDispetcher());
    }
    PreloaderDisplay& preloaderDisplay() {
        // Relies on the preloader display being first in the dispatcher's list.
        return *std::dynamic_pointer_cast<PreloaderDisplay>(dispetcher().getDisplays()[0]);
    }
};

}  // namespace

TEST_F(Preloader, TheIntroPlaysFadesAndHandsOverToTheGameScreen) {
    dispetcher().goToDisplay(AppDisplayList::PRELOADER_DISPLAY);
    auto intro = preloaderDisplay().getPreloader();
    ASSERT_NE(intro, nullptr);
    EXPECT_EQ(intro->parent(), h.runtime().nativeStage().get());
    // The logo is laid out for a 550-wide stage: at 1100 pixels it is drawn twice as large, less 10 %.
    EXPECT_DOUBLE_EQ(intro->getAnimation()->scaleX(), 1.8);

    int completes = 0;
    auto sub = intro->addEventListener(QuorvanePreloader::COMPLETE, [&] { ++completes; });
    // Stops two frames short, so that the next two land exactly on END_FRAME.
    h.frames(SponsorPreload::END_FRAME - 2);
    keepShot(h, "sponsor_intro");
    EXPECT_EQ(completes, 0);
    h.frames(2);
    EXPECT_EQ(intro->getAnimation()->currentFrame(), SponsorPreload::END_FRAME);
    EXPECT_EQ(completes, 0);  // the fade to black comes first
    // The fade has to end between 400 and 600 ms after the last frame.
    h.runFor(400);
    EXPECT_EQ(completes, 0);
    h.runFor(200);
    EXPECT_EQ(completes, 1);

    EXPECT_EQ(dispetcher().getCurDisplay()->getName(), AppDisplayList::GAME_DISPLAY);
    // The hand-over also takes the intro off the native stage, where it would otherwise stay
    // beside the game.
    EXPECT_FALSE(preloaderDisplay().isCreated());
    EXPECT_EQ(preloaderDisplay().getPreloader(), nullptr);
    EXPECT_EQ(intro->parent(), nullptr);
}

TEST_F(Preloader, TheLogoOpensTheSponsorsAddress) {
    dispetcher().goToDisplay(AppDisplayList::PRELOADER_DISPLAY);
    h.frames(40);
    auto& platform = dynamic_cast<engine::HeadlessPlatform&>(h.session().platform());
    // The native layer is in device pixels; the logo sits in the middle of the screen.
    engine::PointerInput down{0, engine::PointerInput::Phase::Began, 550, 310};
    engine::PointerInput up{0, engine::PointerInput::Phase::Ended, 550, 310};
    // Press and release go into separate frames. The point is half the screen: 1100 / 2 = 550 and
    // 620 / 2 = 310.
    h.runtime().enqueuePointer(down, h.session().renderer());
    h.frames(1);
    h.runtime().enqueuePointer(up, h.session().renderer());
    h.frames(1);
    ASSERT_EQ(platform.openedUrls().size(), 1u);
    EXPECT_EQ(platform.openedUrls()[0], SponsorAddress::of(h.runtime()));
}
