/*
 * Plays the gold trading game through the harness, from unlocking it with stars to buying, the
 * timed sale and restoring a stored state, with the roulette beside it where the locks of both
 * games matter. The tests tap the real buttons, let game time run, and compare the game's numbers
 * with the texts in its view. Where a test needs a chosen rate or holding, it writes a store first
 * and restarts the game on it.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <limits>

#include "HudPlay.h"
#include "MiniGames.h"
#include "engine/display/Quad.h"
#include "engine/display/Shape.h"
#include "engine/display/TextField.h"
#include "game/gameDisplay/SoundPlayerNames.h"
#include "game/gameDisplay/buySellPanel/BuySellGameView.h"
#include "game/gameDisplay/roulettePanel/rouletteGameView/RouletteGameView.h"
#include "game/saveSystem/Saver.h"
#include "game/updateLangSystem/LangUpdater.h"
#include "game/utils/LargeNumbers.h"
#include "game/utils/TextButton.h"

using namespace tallyhaven;
using tallyhaven::testing::GameHarness;
using tallyhaven::testing::getPastFirstStart;
using tallyhaven::testing::openGold;
using tallyhaven::testing::openRoulette;
using tallyhaven::testing::storedNumber;
using tallyhaven::testing::writeStore;

namespace {

// The gold game's view after a start from a store holding that gold state.
BuySellGameView& goldFromStore(GameHarness& h, const nlohmann::json& state) {
    // A returning player's store, so no first-start card closes on the way (each close holds the
    // next touch back a moment, and the first rate step comes a second after the start).
    writeStore(h, {{"firstLangSelectData", {"isShown"}, {1}},
                   {"settingsData", {"cbSound", "cbMusic", "lang"}, {1, 1, 1}},
                   {"gameDisplayDataKey", {"isFirstPlay"}, {0}},
                   {"buySellPanelData", {"buySellGameData1", "buySellGold_isUnlock"}, {state, 1}}});
    // The store has to be written before this restart, because the new start loads it. The restart
    // itself does not save the running game, as the lock test below shows with its unsaved
    // purchases, so the written state is not overwritten.
    h.killAndRestart();
    // No rate step yet: the texts show the stored state.
    getPastFirstStart(h);
    // Passing false leaves out buying the unlock, which the stored 1 has already settled. The view
    // belongs to the game just started, so fetch it again after another restart.
    return openGold(h, false).getGameView();
}

// Reads the store file afresh and returns the first element of each record in file order, which
// lets a caller check which records are neighbours. A file that is missing or is not JSON makes
// parse throw.
std::vector<std::string> storedRecordNames(const GameHarness& h) {
    std::ifstream in(h.storePath());
    std::vector<std::string> names;
    const auto doc = nlohmann::json::parse(in);
    for (const auto& record : doc["aSimpleData"]) names.push_back(record[0]);
    return names;
}

}  // namespace

TEST(GoldLock, ADragOverTheOverlayDoesNotBuyATapDoes) {
    GameHarness h;
    getPastFirstStart(h);
    auto& panel = openGold(h, false);
    auto& stars = h.game().getStarsCounter();
    stars.addStars(8);
    EXPECT_TRUE(panel.hasNewAvailables());
    const auto middle = panel.getLockView()->localToGlobal({120, 120});
    // The pointer is released 20 units below where it went down, with a move between, so this
    // counts as a drag. The 8 stars are exactly the price, so a purchase made by mistake would
    // show as 0 stars.
    h.down(middle.x, middle.y);
    h.move(middle.x, middle.y + 10);
    h.up(middle.x, middle.y + 20);
    EXPECT_EQ(stars.getStarsInfo(), 8);
    ASSERT_TRUE(panel.getLockView());

    h.clearSounds();
    h.tapOn(*panel.getLockView());
    EXPECT_EQ(stars.getStarsInfo(), 0);
    EXPECT_FALSE(panel.getLockView());
    EXPECT_EQ(h.plays(SoundPlayerNames::SOUND_CASH_REGISTER), 1);
    // 50 stars would pay the price of 8 again, so the false result comes from the game being open
    // already, not from a lack of stars.
    stars.addStars(50);
    EXPECT_FALSE(panel.hasNewAvailables());
}

TEST(MiniGameLocks, BoughtGamesStayBoughtAfterASaveAndAreLockedAgainWithout) {
    GameHarness h;
    getPastFirstStart(h);
    openRoulette(h);
    openGold(h);
    EXPECT_FALSE(h.game().getRoulettePanel()->visible());
    // Nothing has been saved since the purchases, so both games must come back locked. The second
    // half repeats the same steps with a save before the restart.
    h.killAndRestart();
    EXPECT_TRUE(h.game().getRoulettePanel()->getLockView());
    EXPECT_TRUE(h.game().getBuySellPanel()->getLockView());
    EXPECT_FALSE(h.game().getRoulettePanel()->getRouletteGame().isUnlock());

    getPastFirstStart(h);
    openRoulette(h);
    openGold(h);
    EXPECT_FALSE(h.game().getRoulettePanel()->visible());
    h.game().getSaver().save();
    h.killAndRestart();
    // The panels are fetched from the game again here, since the restart has replaced the one they
    // were opened in.
    auto& roulette = *h.game().getRoulettePanel();
    EXPECT_FALSE(roulette.getLockView());
    EXPECT_TRUE(roulette.getRouletteGame().isUnlock());
    EXPECT_NEAR(roulette.getBackdrop()->alpha(), 163.0 / 255.0, 1e-9);
    EXPECT_FALSE(roulette.getGameView().getSwitchFlash());
    EXPECT_FALSE(h.game().getBuySellPanel()->getLockView());
    EXPECT_EQ(storedNumber(h, "buySellPanelData", "buySellGold_isUnlock"), 1);
    const auto names = storedRecordNames(h);
    const auto at = std::find(names.begin(), names.end(), "businessPanelData");
    ASSERT_NE(at, names.end());
    // At least three names must remain from the found one on, or at[1] and at[2] would read past
    // the end of the vector.
    ASSERT_GE(names.end() - at, 3);
    EXPECT_EQ(at[1], "buySellPanelData");
    EXPECT_EQ(at[2], "roulettePanelKey");
}

TEST(GoldScreen, APurchaseShowsSellThePiecesTheSpendingAndFiftySeconds) {
    for (auto lang : {AppStrings::EN, AppStrings::RU}) {
        SCOPED_TRACE(std::string(lang));
        GameHarness h;
        getPastFirstStart(h, lang);
        auto& view = openGold(h).getGameView();
        EXPECT_TRUE(view.getBuyButton()->visible());
        EXPECT_FALSE(view.getSellButton()->visible());
        EXPECT_EQ(view.getSeconds()->text(), "50 " + AppStrings::sec.toString());
        EXPECT_EQ(view.getPieces()->text(), "0 " + AppStrings::pcs.toString());
        h.game().getMoneyCounter().addMoney(1000);
        // The rate is read before the tap because it moves with time; the purchase must be booked
        // at this very rate.
        const double rate = h.game().getBuySellPanel()->getBuySellGame().getCurRate();
        h.clearSounds();
        h.tapOn(*view.getBuyButton());
        auto& game = h.game().getBuySellPanel()->getBuySellGame();
        ASSERT_GT(game.getNumItems(), 0);
        EXPECT_EQ(game.getBuyRate(), rate);
        EXPECT_EQ(h.plays(SoundPlayerNames::SOUND_CLICK_1), 1);
        EXPECT_FALSE(view.getBuyButton()->visible());
        EXPECT_TRUE(view.getSellButton()->visible());
        EXPECT_EQ(view.getPieces()->text(), LargeNumbers::getStringOfNumber(game.getNumItems(), true) + " " +
                                                AppStrings::pcs.toString());
        EXPECT_EQ(view.getSpent()->text(), "$ " + LargeNumbers::getStringOfNumber(game.getSpentMoney()));
        EXPECT_EQ(view.getSeconds()->text(), "50 " + AppStrings::sec.toString());

        // A skip runs eleven steps within 0.88 s.
        h.tapOn(*view.getSkipButton());
        // 900 ms covers the 0.88 s of the skip with 20 ms to spare. Eleven steps of one second
        // each take the display from 50 to 39.
        h.runFor(900);
        EXPECT_EQ(view.getSeconds()->text(), "39 " + AppStrings::sec.toString());
    }
}

TEST(GoldScreen, LeavingRightAfterAPurchaseAndComingBackShowsTheAutomaticSale) {
    GameHarness h;
    getPastFirstStart(h);
    auto& panel = openGold(h);
    auto& view = panel.getGameView();
    h.game().getMoneyCounter().addMoney(1000);
    h.tapOn(*view.getBuyButton());
    ASSERT_TRUE(view.getSellButton()->visible());
    tallyhaven::testing::pressBarButton(h, BottomPanelView::BUSINESSES);
    EXPECT_FALSE(panel.visible());
    h.clearSounds();
    // A minute outlasts the 50 seconds a holding may last, so the sale happens while the panel is
    // hidden. The cash register sound, played once, is the sign of it.
    h.runFor(60'000);
    EXPECT_EQ(h.plays(SoundPlayerNames::SOUND_CASH_REGISTER), 1);
    // Hidden, the view has not followed.
    EXPECT_TRUE(view.getSellButton()->visible());
    // Opening the panel again is what brings the view up to date: the pieces and the spending
    // return to zero and the buy button is back.
    tallyhaven::testing::pressBarButton(h, BottomPanelView::BUY_SELL);
    EXPECT_TRUE(view.getBuyButton()->visible());
    EXPECT_FALSE(view.getSellButton()->visible());
    EXPECT_EQ(view.getPieces()->text(), "0 PCs");
    EXPECT_EQ(view.getSpent()->text(), "$ 0");
    EXPECT_EQ(view.getRate()->text(), BuySellGameView::rateText(panel.getBuySellGame().getCurRate()));
}

// A cover the player can pay for says that a tap opens the game, in the player's language.
TEST(MiniGameLocks, AnAffordableCoverSaysATapUnlocksIt) {
    GameHarness h;
    getPastFirstStart(h);
    auto& stars = h.game().getStarsCounter();
    auto& gold = *openGold(h, false).getLockView();
    auto& roulette = *openRoulette(h, false).getLockView();
    // 7 is one star short of the cheaper price, so neither cover may show the hint. The later
    // additions reach 8 and then 15, exactly the two prices.
    stars.addStars(7);
    EXPECT_FALSE(gold.getTapToUnlock()->visible());
    EXPECT_FALSE(roulette.getTapToUnlock()->visible());
    stars.addStars(1);  // 8: the gold game's price, not yet the roulette's 15
    EXPECT_TRUE(gold.getTapToUnlock()->visible());
    EXPECT_FALSE(roulette.getTapToUnlock()->visible());
    stars.addStars(7);
    EXPECT_TRUE(roulette.getTapToUnlock()->visible());
    for (const auto lang : AppStrings::getLangs()) {
        AppStrings::setLang(lang);
        h.game().getLangUpdater().updateLang();
        EXPECT_EQ(gold.getTapToUnlock()->text(), AppStrings::tapToUnlock.inLang(lang));
    }
    // The language is set on AppStrings itself and not on this harness, so it is put back to
    // English once the loop has gone through all languages.
    AppStrings::setLang(AppStrings::EN);
    h.game().getLangUpdater().updateLang();
    // getStars spends here: 15 - 10 leaves 5, below the gold game's 8, so the hint has to
    // disappear again.
    stars.getStars(10);
    EXPECT_FALSE(gold.getTapToUnlock()->visible());
}

TEST(GoldScreen, TheRateIsCutToTwoDecimalsBelowAThousandAndFormattedAbove) {
    struct Case {
        double rate;
        const char* text;
    };
    // Cutting differs from rounding at 20.999, which must not become 21, and at 20.569, which must
    // not become 20.57. Above a thousand the number is rounded to a whole one, 1234.5 to 1 235.
    // The plain 20.57 makes sure that a rate which already has two decimals does not lose a
    // hundredth.
    for (const auto& c : {Case{20.999, "$ 20.99"}, Case{1234.5, "$ 1 235"}, Case{20.569, "$ 20.56"},
                          Case{20.5, "$ 20.5"}, Case{20, "$ 20"}, Case{20.57, "$ 20.57"}}) {
        SCOPED_TRACE(c.rate);
        EXPECT_EQ(BuySellGameView::rateText(c.rate), c.text);
    }
    GameHarness h;
    auto& view = goldFromStore(h, {20.999, 0, 0});
    EXPECT_EQ(view.getRate()->text(), "$ 20.99");
}

TEST(GoldScreen, AHoldingBelowItsPurchaseRateShowsTheLossInOrange) {
    GameHarness h;
    // The stored state is the current rate, the pieces and the purchase rate. Ten pieces bought at
    // 100 cost 1 000; at a rate of 50 the gain is 50 / 100 = x0.5 and the profit (50 - 100) * 10 =
    // -500.
    auto& view = goldFromStore(h, {50, 10, 100});
    EXPECT_EQ(view.getGain()->text(), "x0.5");
    EXPECT_EQ(view.getGain()->color(), BuySellGameView::LOSS_COLOR);
    EXPECT_EQ(view.getProfit()->text(), "-$ 500");
    EXPECT_EQ(view.getProfit()->color(), BuySellGameView::LOSS_COLOR);
    EXPECT_EQ(view.getPieces()->text(), "10 PCs");
    EXPECT_EQ(view.getSpent()->text(), "$ 1 000");
    EXPECT_TRUE(view.getSellButton()->visible());
}

TEST(GoldScreen, AStoredStateThatCannotBeRightStartsTheGameAfresh) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // In turn: a rate that is not a number, zero or negative; a negative number of pieces; a
    // holding whose purchase rate is not a number or zero; and a fraction of a piece. Each must be
    // dropped as a whole, giving a rate of 20 and no pieces, even where the other values are
    // plausible.
    const std::vector<nlohmann::json> states = {{nan, 5, 20}, {0, 5, 20}, {-30, 5, 20}, {30, -2, 20},
                                                {30, 5, nan}, {30, 5, 0}, {30, 2.5, 20}};
    for (const auto& state : states) {
        SCOPED_TRACE(state.dump());
        GameHarness h;
        auto& view = goldFromStore(h, state);
        auto& game = h.game().getBuySellPanel()->getBuySellGame();
        EXPECT_EQ(game.getCurRate(), 20);
        EXPECT_EQ(game.getNumItems(), 0);
        EXPECT_EQ(view.getRate()->text(), "$ 20");
        EXPECT_EQ(view.getPieces()->text(), "0 PCs");
        EXPECT_EQ(view.getSpent()->text(), "$ 0");
        EXPECT_TRUE(view.getBuyButton()->visible());
        // The fresh game must also keep running: after three seconds the view still shows the
        // game's current rate, which has not fallen below 20.
        h.runFor(3000);
        EXPECT_GE(game.getCurRate(), 20);
        EXPECT_EQ(view.getRate()->text(), BuySellGameView::rateText(game.getCurRate()));
    }
}

TEST(GoldScreen, TheRateMovesWhileLockedAndTheChartDrawsTheLastSeventeenWithThePurchaseRate) {
    GameHarness h;
    getPastFirstStart(h);
    auto& game = h.game().getBuySellPanel()->getBuySellGame();
    h.runFor(5000);
    EXPECT_GE(game.getRates().size(), 5u);
    auto& panel = openGold(h, false);
    auto& view = panel.getGameView();
    EXPECT_EQ(view.getRate()->text(), BuySellGameView::rateText(game.getCurRate()));
    // Each line of the chart joins two neighbouring rates, so n rates give n - 1 figures. Nothing
    // has been bought yet, so there is no purchase line to count.
    EXPECT_EQ(view.getChart()->numFigures(), static_cast<int>(game.getRates().size()) - 1);

    // This call also buys the unlock, which the one above left out; the buy button can be tapped
    // only after that.
    openGold(h);
    h.game().getMoneyCounter().addMoney(1000);
    h.tapOn(*view.getBuyButton());
    h.runFor(20'000);
    ASSERT_EQ(game.getRates().size(), 17u);
    const auto [low, high] = std::minmax_element(game.getRates().begin(), game.getRates().end());
    // The purchase rate gets a line only while it lies within the lowest and highest of the 17
    // kept rates. The chart then has 16 + 1 = 17 figures, otherwise 16. How the rates move is not
    // fixed here, so the test works out which case applies.
    const bool marked = game.getBuyRate() >= *low && game.getBuyRate() <= *high;
    EXPECT_EQ(view.getChart()->numFigures(), 16 + (marked ? 1 : 0));
    EXPECT_EQ(view.getRate()->text(), BuySellGameView::rateText(game.getCurRate()));
}
