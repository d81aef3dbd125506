#include <gtest/gtest.h>

#include "engine/ads/SimulatedAds.h"
#include "engine/display/ScrollContainer.h"
#include "game/GameDisplay.h"
#include "game/gameDisplay/BannerController.h"
#include "game/gameDisplay/buySellPanel/BuySellPanel.h"
#include "game/gameDisplay/roulettePanel/RoulettePanel.h"
#include "support/GameHarness.h"

using namespace tallyhaven;
using tallyhaven::testing::GameHarness;

TEST(Adverts, FirstRunWaitsThreeMinutesForTheBannerLaterRunsShowItAtOnce) {
    GameHarness h;
    const double scrollY = h.game().getScroll()->y();
    h.runFor(50'000);
    EXPECT_FALSE(h.ads().isBannerShown());
    EXPECT_FALSE(h.game().getBannerController().visible());
    // Closed before the first autosave: the next run is a first run again.
    h.killAndRestart();
    h.runFor(179'000);
    EXPECT_FALSE(h.game().getBannerController().visible());
    h.runFor(2'000);
    EXPECT_TRUE(h.game().getBannerController().visible());
    EXPECT_DOUBLE_EQ(h.game().getScroll()->y(), scrollY + 46);
    // The mini-games stand lower already and move only part of the way.
    EXPECT_DOUBLE_EQ(h.game().getBuySellPanel()->y(), 25);
    EXPECT_DOUBLE_EQ(h.game().getRoulettePanel()->y(), 25);

    h.restart();  // an orderly end saves the flag
    h.frames(1);
    EXPECT_TRUE(h.game().getBannerController().visible());
    EXPECT_DOUBLE_EQ(h.game().getScroll()->y(), scrollY + 46);
}

TEST(Adverts, AnInterstitialArrivingAfterTenSecondsShowsAfterTwoSecondsOfTheCover) {
    GameHarness::Options o;
    o.adsFill = true;
    GameHarness h(o);
    h.ads().setInterstitialDelay(10'000);
    // The request of this run went out at start with the build's delay; ask again with ours.
    h.ads().requestInterstitial("test");
    const double start = h.now();
    auto coverShown = [&] { return h.game().getPlugForInterstitial()->parent() != nullptr; };
    while (!coverShown() && h.now() - start < 20'000) h.frames(1);
    EXPECT_NEAR(h.now() - start, 10'000, 50);
    EXPECT_FALSE(h.ads().isInterstitialShown());
    while (coverShown() && h.now() - start < 20'000) h.frames(1);
    EXPECT_NEAR(h.now() - start, 12'000, 50);
    EXPECT_TRUE(h.ads().isInterstitialShown());
}
