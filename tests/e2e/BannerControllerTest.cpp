#include <gtest/gtest.h>

#include "engine/ads/SimulatedAds.h"
#include "engine/display/Image.h"
#include "engine/display/ScrollContainer.h"
#include "engine/display/TextField.h"
#include "game/GameDisplay.h"
#include "game/gameDisplay/BannerController.h"
#include "game/gameDisplay/FirstLangSelect.h"
#include "game/gameDisplay/MoneyCounter.h"
#include "game/gameDisplay/OfflineProfitPanel.h"
#include "game/gameDisplay/StarsCounter.h"
#include "game/gameDisplay/TopPanelView.h"
#include "game/gameDisplay/businessPanel/Business.h"
#include "game/gameDisplay/businessPanel/BusinessesPanel.h"
#include "game/gameDisplay/buySellPanel/BuySellPanel.h"
#include "game/gameDisplay/roulettePanel/RoulettePanel.h"
#include "game/utils/tutorialMaster/TutorialMaster.h"
#include "game/utils/tutorialMaster/tutorials/SimpleTutorial.h"
#include "support/FirstStart.h"
#include "support/GameHarness.h"

using namespace tallyhaven;
using tallyhaven::testing::GameHarness;
using tallyhaven::testing::getPastFirstStart;

namespace {
bool coverShown(GameHarness& h) {
    return h.game().getPlugForInterstitial()->parent() != nullptr;
}
}  // namespace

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
    getPastFirstStart(h);
    while (!coverShown(h) && h.now() - start < 20'000) h.frames(1);
    EXPECT_NEAR(h.now() - start, 10'000, 50);
    EXPECT_FALSE(h.ads().isInterstitialShown());
    // The cover was built before the run knew the player chose English.
    const auto text =
        std::dynamic_pointer_cast<engine::TextField>(h.game().getPlugForInterstitial()->getChildAt(1));
    ASSERT_TRUE(text);
    EXPECT_EQ(text->text(), "Ad loading...");
    while (coverShown(h) && h.now() - start < 20'000) h.frames(1);
    EXPECT_NEAR(h.now() - start, 12'000, 50);
    EXPECT_TRUE(h.ads().isInterstitialShown());
}

// A new player who takes their time: the ad that comes due at 10 s waits behind the language
// choice, the welcome and the first row's bubbles, and the player's taps reach the game meanwhile.
TEST(Adverts, AnInterstitialWaitsUntilTheFirstPlayCardsAreDone) {
    GameHarness::Options o;
    o.adsFill = true;
    GameHarness h(o);
    h.ads().setInterstitialDelay(10'000);
    h.ads().requestInterstitial("test");
    auto& game = h.game();
    h.runFor(3'000);
    h.tapOn(*game.getFirstSelectLang().getEnglishButton());
    h.runFor(12'000);
    EXPECT_FALSE(coverShown(h));
    EXPECT_TRUE(game.getBannerController().isInterstitialHeldBack());
    h.tapOn(*game.getFirstTutorial()->getCloseButton());
    EXPECT_EQ(game.getFirstTutorial()->parent(), nullptr) << "the welcome closes at 15 s";
    // The bubbles still guide the player: the ad keeps waiting.
    h.runFor(1'000);
    EXPECT_FALSE(coverShown(h));
    auto& tutorials = game.getTutorialMaster();
    while (auto* t = tutorials.getCurTutorial()) tutorials.removeTutorial(t);
    h.runFor(BannerController::HELD_BACK_CHECK_MS + 20);
    EXPECT_TRUE(coverShown(h));
    h.runFor(BannerController::PLUG_BEFORE_INTERSTITIAL_MS);
    EXPECT_TRUE(h.ads().isInterstitialShown());
}

// A returning player reads the offline summary in peace; the ad follows its close.
TEST(Adverts, AnInterstitialWaitsForTheOfflineSummary) {
    GameHarness::Options o;
    o.adsFill = true;
    GameHarness h(o);
    getPastFirstStart(h);
    h.game().getMoneyCounter().addMoney(1e6);
    h.game().getStarsCounter().addStars(100);
    auto& first = *h.game().getBusinessesPanel().getBusinesses()[0];
    first.onManagerUnlockTouch();
    first.onOfflineManagerUnlockTouch();
    h.tapOn(*h.game().getTopPanelView()->getSaveButton());
    h.killAndRestart(3'600'000);
    auto& summary = *h.game().getOfflinePanel();
    ASSERT_TRUE(summary.visible());
    h.runFor(15'000);  // the run's own interstitial arrives meanwhile
    EXPECT_FALSE(coverShown(h));
    EXPECT_TRUE(h.game().getBannerController().isInterstitialHeldBack());
    h.tapOn(*summary.getCloseButton());
    EXPECT_FALSE(summary.visible());
    EXPECT_FALSE(h.game().holdsBackInterstitial());
    h.runFor(BannerController::HELD_BACK_CHECK_MS + 20);
    EXPECT_TRUE(coverShown(h));
}
