/*
 * Plays the roulette on its own screen, from buying it with stars to bidding, spinning, collecting
 * the prize and switching between the description and the payout table. The RouletteLock tests
 * build their own game to watch the overlay, while the fixture opens a roulette that is ready to
 * play and adds 1000 to the balance. A round keeps a fixed order: the combination is known before
 * the spin, Play takes the bid and starts the reels, the stopped reels pay, and Play stays locked
 * until Update draws again. Time moves only when a test runs frames, so the checks fall at chosen
 * moments of the animation.
 */
#include <gtest/gtest.h>

#include "HudPlay.h"
#include "MiniGames.h"
#include "engine/display/Quad.h"
#include "engine/display/TextField.h"
#include "game/gameDisplay/SoundPlayerNames.h"
#include "game/gameDisplay/animations/FlashAnimRepeated.h"
#include "game/gameDisplay/roulettePanel/rouletteGameView/PercentButtons.h"
#include "game/gameDisplay/roulettePanel/rouletteGameView/Roulette.h"
#include "game/gameDisplay/roulettePanel/rouletteGameView/RouletteGameView.h"
#include "game/gameDisplay/roulettePanel/rouletteGameView/RouletteItem.h"
#include "game/gameDisplay/roulettePanel/rouletteGameView/VariantsItem.h"
#include "game/gameDisplay/roulettePanel/rouletteGameView/VariantsPanel.h"
#include "game/saveSystem/Saver.h"
#include "game/updateLangSystem/LangUpdater.h"
#include "game/utils/LargeNumbers.h"
#include "game/utils/TextButton.h"

using namespace tallyhaven;
using tallyhaven::testing::GameHarness;
using tallyhaven::testing::getPastFirstStart;
using tallyhaven::testing::openRoulette;
using tallyhaven::testing::pays;

namespace {

struct RouletteScreen : ::testing::Test {
    GameHarness h;
    // Both point into the harness's game and are set once in SetUp, so a test of this fixture must
    // not restart the game and go on using them.
    RoulettePanel* panel = nullptr;
    RouletteGameView* view = nullptr;

    void SetUp() override {
        getPastFirstStart(h);
        panel = &openRoulette(h);
        view = &panel->getGameView();
        h.game().getMoneyCounter().addMoney(1000);
        // Read after the 1000 is added, so it is the balance against which a bid or a prize is
        // measured.
        start = balance();
    }
    double start = 0;
    double balance() { return h.game().getMoneyCounter().getExactMoney(); }
    RouletteGame& game() { return panel->getRouletteGame(); }
    std::string bidText() { return view->getBid()->text(); }
    std::string prizeText() { return view->getPrize()->text(); }
    void tapPercent(int i) { h.tapOn(*view->getPercentButtons().getButton(i)); }
    void tapPlay() { h.tapOn(*view->getPlayButton()); }
    void tapUpdate() { h.tapOn(*view->getUpdateButton()); }
    // Updates the variants until the coming spin pays, or until it does not.
    void drawUntil(bool paying) {
        // The coming combination can be read before the spin, so the wanted outcome is found by
        // drawing again. The limit of 200 draws turns an outcome that never comes into a failure
        // instead of an endless loop. No tap is made if the current draw already fits.
        for (int i = 0; i < 200 && pays(game().getCombination()) != paying; ++i) tapUpdate();
        ASSERT_EQ(pays(game().getCombination()), paying);
    }
    // Must outlast the last reel: reel i stops at most 1.5 + i seconds after Play.
    void spinToTheEnd() { h.runFor(6000); }
};

}  // namespace

TEST(RouletteLock, FourteenStarsKeepItLockedAndFifteenBuyItWithATapOnTheOverlay) {
    GameHarness h;
    getPastFirstStart(h);
    auto& bar = *h.game().getBottomPanelView();
    auto& stars = h.game().getStarsCounter();
    stars.addStars(14);
    h.runFor(1100);
    // Fourteen stars are one short of the price, so the button on the bottom bar does not flash.
    EXPECT_FALSE(bar.getFlash(BottomPanelView::ROULETTE).isRunning());
    stars.addStars(1);
    h.runFor(1000);
    EXPECT_TRUE(bar.getFlash(BottomPanelView::ROULETTE).isRunning());
    // Back to 14, so that the first tap on the overlay cannot pay.
    stars.getStars(1);

    // With false the panel opens with its lock still on; the fixture's plain call gives a game
    // that can be played.
    auto& panel = openRoulette(h, false);
    EXPECT_TRUE(panel.visible());
    EXPECT_FALSE(panel.hasNewAvailables());
    h.tapOn(*panel.getLockView());
    EXPECT_EQ(stars.getStarsInfo(), 14);
    ASSERT_TRUE(panel.getLockView());
    EXPECT_FALSE(panel.getRouletteGame().isUnlock());
    // The backdrop keeps its locked alpha of about 0.87 after the refused tap. The purchase brings
    // it down to 163 / 255, about 0.64.
    EXPECT_NEAR(panel.getBackdrop()->alpha(), 223.0 / 255.0, 1e-9);

    stars.addStars(1);
    // Already true with no frame run since the star arrived, whereas the flash on the bar is given
    // time to start.
    EXPECT_TRUE(panel.hasNewAvailables());
    h.clearSounds();
    h.tapOn(*panel.getLockView());
    EXPECT_EQ(stars.getStarsInfo(), 0);
    EXPECT_FALSE(panel.getLockView());
    EXPECT_TRUE(panel.getRouletteGame().isUnlock());
    EXPECT_NEAR(panel.getBackdrop()->alpha(), 163.0 / 255.0, 1e-9);
    EXPECT_EQ(h.plays(SoundPlayerNames::SOUND_CASH_REGISTER), 1);
    // A bought game never reports news again, whatever the stars.
    stars.addStars(100);
    EXPECT_FALSE(panel.hasNewAvailables());
    h.runFor(1000);
    EXPECT_FALSE(bar.getFlash(BottomPanelView::ROULETTE).isRunning());
    stars.getStars(100);

    // The switch button pulses until its caption is tapped, then never again.
    auto& view = panel.getGameView();
    ASSERT_TRUE(view.getSwitchFlash());
    EXPECT_TRUE(view.getSwitchFlash()->isRunning());
    // Three more seconds show that the pulse does not run out by itself.
    h.runFor(3000);
    EXPECT_TRUE(view.getSwitchFlash()->isRunning());
    h.tapOn(*view.getSwitchButton());
    // The flash is removed altogether, not merely stopped.
    EXPECT_FALSE(view.getSwitchFlash());
}

TEST(RouletteLock, TheOverlayTextFollowsTheLanguage) {
    GameHarness h;
    getPastFirstStart(h, AppStrings::EN);
    auto& panel = openRoulette(h, false);
    EXPECT_EQ(panel.getLockView()->getDescription()->text(),
              AppStrings::simpleLockDescription.inLang(AppStrings::EN));
    AppStrings::setLang(AppStrings::RU);
    // The new language is set first, and the updater then carries it to the texts already on
    // screen.
    h.game().getLangUpdater().updateLang();
    EXPECT_EQ(panel.getLockView()->getDescription()->text(),
              AppStrings::simpleLockDescription.inLang(AppStrings::RU));
}

TEST_F(RouletteScreen, PlayWithNoBidOnlyClicks) {
    h.clearSounds();
    tapPlay();
    EXPECT_EQ(h.plays(SoundPlayerNames::SOUND_CLICK_4), 1);
    EXPECT_DOUBLE_EQ(balance(), start);
    // The round is still open: the model can be played and the reels have not started, so a bid
    // can follow this tap.
    EXPECT_TRUE(game().isPlayReady());
    EXPECT_TRUE(view->getRoulette().isComplete());
    EXPECT_EQ(bidText(), "$ 0");
}

TEST_F(RouletteScreen, DuringASpinNothingReactsAndAfterItPlayWaitsForUpdate) {
    tapPercent(0);
    EXPECT_EQ(bidText(), "$ 100");
    // A copy rather than a reference, so that a redraw during the spin would show in the
    // comparison below.
    const auto combination = game().getCombination();
    tapPlay();
    // The bid leaves the balance when the spin starts, not when it ends.
    const double paid = start - game().getBid();
    EXPECT_DOUBLE_EQ(balance(), paid);
    EXPECT_FALSE(view->getRoulette().isComplete());

    // Half a second is well inside the spin, as even the first reel turns for at least one second.
    h.runFor(500);
    tapPercent(3);
    tapUpdate();
    tapPlay();
    EXPECT_EQ(bidText(), "$ 100");
    EXPECT_EQ(game().getCombination(), combination);
    EXPECT_DOUBLE_EQ(balance(), paid);
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(view->getPercentButtons().getButton(i)->getIsUnlock());
    EXPECT_FALSE(view->getPlayButton()->getIsUnlock());
    EXPECT_FALSE(view->getUpdateButton()->getIsUnlock());

    spinToTheEnd();
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(view->getPercentButtons().getButton(i)->getIsUnlock());
    EXPECT_TRUE(view->getUpdateButton()->getIsUnlock());
    // The one button that stays locked after the spin: the combination has been played, and Update
    // has to draw another.
    EXPECT_FALSE(view->getPlayButton()->getIsUnlock());
    // Any prize is in by now, so a change after the next tap could only be a second bid or
    // payment.
    const double afterSpin = h.game().getMoneyCounter().getMoneyInfo();
    tapPlay();
    EXPECT_DOUBLE_EQ(h.game().getMoneyCounter().getMoneyInfo(), afterSpin);
    tapUpdate();
    EXPECT_TRUE(view->getPlayButton()->getIsUnlock());
}

TEST_F(RouletteScreen, ReelsStopFromLeftToRightOnTheCombinationBlurredWhileTheySpin) {
    tapPercent(0);
    tapPlay();
    auto& reels = view->getRoulette();
    const auto& cards = game().getCombination();
    // Reel i spins at least 1 + i seconds and stops within a further half second (one turn).
    double elapsed = 0;
    // Takes times counted from the start of the spin and runs only the part not yet run, so the
    // calls must go forward in time. Reel 0 is checked at 950 and 1600 ms, then reel 1 at 1950 ms,
    // which runs 350 ms more.
    auto runUntil = [&](double ms) {
        h.runFor(ms - elapsed);
        elapsed = ms;
    };
    for (int i = 0; i < Roulette::NUM_REELS; ++i) {
        SCOPED_TRACE(i);
        auto& reel = reels.getItem(i);
        runUntil(1000 * (1 + i) - 50);
        EXPECT_FALSE(reel.isComplete());
        EXPECT_TRUE(reel.isStretched());
        // The latest stop is 1500 ms after the start for reel 0, so 1600 leaves a margin of 100 ms
        // and still comes before reel 1 may stop.
        runUntil(1000 * (1 + i) + 600);
        EXPECT_TRUE(reel.isComplete());
        EXPECT_FALSE(reel.isStretched());
        EXPECT_EQ(reel.getCurCardNum(), cards[i]);
    }
}

TEST_F(RouletteScreen, APayingSpinFlashesExactlyThePayingReelsAndALosingOneShowsNoPrize) {
    drawUntil(true);
    tapPercent(0);
    h.clearSounds();
    tapPlay();
    spinToTheEnd();
    const auto& winners = game().getWinNums();
    for (int i = 0; i < Roulette::NUM_REELS; ++i) {
        SCOPED_TRACE(i);
        // The winners are reel indices. Comparing both ways catches a paying reel that stays dark
        // as well as a losing one that flashes.
        const bool paying = std::find(winners.begin(), winners.end(), i) != winners.end();
        EXPECT_EQ(view->getRoulette().getItem(i).getFlash()->isRunning(), paying);
    }
    EXPECT_EQ(h.plays(SoundPlayerNames::SOUND_LEVEL_UP_SIMPLE), 1);
    EXPECT_EQ(prizeText(), "$ " + LargeNumbers::getStringOfNumber(game().getPrize()));
    EXPECT_GT(game().getPrize(), 0);
    h.runFor(1300);  // the flash lasts 1.2 s
    for (int i = 0; i < Roulette::NUM_REELS; ++i)
        EXPECT_FALSE(view->getRoulette().getItem(i).getFlash()->isRunning());

    // Play needs one Update after a finished spin. drawUntil cannot be relied on for it, since it
    // taps nothing when the draw already fits.
    tapUpdate();
    drawUntil(false);
    tapPercent(0);
    h.clearSounds();
    tapPlay();
    spinToTheEnd();
    // The prize of the earlier spin must not stay on show.
    EXPECT_EQ(prizeText(), "$ 0");
    EXPECT_EQ(h.plays(SoundPlayerNames::SOUND_LEVEL_UP_SIMPLE), 0);
    for (int i = 0; i < Roulette::NUM_REELS; ++i)
        EXPECT_FALSE(view->getRoulette().getItem(i).getFlash()->isRunning());
}

TEST_F(RouletteScreen, ASecondReportOfTheStoppedReelsPaysNothingMore) {
    drawUntil(true);
    tapPercent(0);
    tapPlay();
    spinToTheEnd();
    const double paid = h.game().getMoneyCounter().getMoneyInfo();
    EXPECT_GT(paid, start);
    // Sends the reels' own event a second time by hand. The prize belongs to the round, so a
    // repeated report must find nothing left to pay.
    view->getRoulette().dispatchEventWith(Roulette::SWITCH_COMPLETED);
    EXPECT_DOUBLE_EQ(h.game().getMoneyCounter().getMoneyInfo(), paid);
}

TEST_F(RouletteScreen, TwoQuickTapsOnTheSwitchSwitchOnceAndTheCaptionFollowsTheLanguage) {
    h.tapOn(*view->getSwitchButton());  // this tap also ends the purchase's pulse
    EXPECT_FALSE(view->isDescriptionShown());
    h.tapOn(*view->getSwitchButton());  // two frames later: the cross-fade still runs
    EXPECT_FALSE(view->isDescriptionShown());
    // The caption names the page a tap would lead to, so it says description while the payout
    // table is shown.
    EXPECT_EQ(view->getSwitchCaption()->text(), AppStrings::description.toString());
    h.runFor(250);
    // After the cross-fade the hidden page leaves the display tree instead of staying there
    // transparent.
    EXPECT_FALSE(view->getDescription()->parent());
    EXPECT_DOUBLE_EQ(view->getCombinations()->alpha(), 1);

    AppStrings::setLang(AppStrings::RU);
    h.game().getLangUpdater().updateLang();
    EXPECT_EQ(view->getSwitchCaption()->text(), AppStrings::description.inLang(AppStrings::RU));
    h.tapOn(*view->getSwitchButton());
    h.runFor(250);
    EXPECT_TRUE(view->isDescriptionShown());
    EXPECT_EQ(view->getSwitchCaption()->text(), AppStrings::combinations.inLang(AppStrings::RU));
    EXPECT_FALSE(view->getCombinations()->parent());
    EXPECT_DOUBLE_EQ(view->getDescription()->x(), 0);
}

TEST_F(RouletteScreen, TheBoardOffersEachSlotsCardAndIsBakedWhileStill) {
    auto& board = view->getVariantsPanel();
    EXPECT_TRUE(board.isBaked());
    tapUpdate();
    // The update sets the cards moving, so the board cannot stay baked until they rest again,
    // within 400 ms.
    EXPECT_FALSE(board.isBaked());
    h.runFor(400);
    EXPECT_TRUE(board.isBaked());
    const auto& cards = game().getCombination();
    for (int i = 0; i < RouletteGame::NUM_SLOTS; ++i) {
        SCOPED_TRACE(i);
        // The first two slots offer two cards and the others three.
        EXPECT_EQ(board.numCards(i), i < 2 ? 2 : 3);
        bool found = false;
        // The card that will come up in a slot must be among those the board offers for it.
        for (int j = 0; j < board.numCards(i); ++j) found |= board.getItem(i, j).getCard() == cards[i];
        EXPECT_TRUE(found);
    }
}
