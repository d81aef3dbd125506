/*
 * Plays the roulette and the gold trade from unlocking to a restart in one long test, through the
 * buttons a player would press. The helpers read task state from the missions list, sample the
 * notification cards, steer one spin to a chosen outcome and list the records of the store file.
 * The steps depend on one another: the stored stars pay for both unlocks, the unlocked panels give
 * the views that are played, and the state left by that play is what the restart loads. The rules
 * objects are only read, to decide when to tap or wait.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "HudPlay.h"
#include "MiniGames.h"
#include "engine/display/TextField.h"
#include "game/gameDisplay/buySellPanel/BuySellGameView.h"
#include "game/gameDisplay/missionsPanel/MissionsPanel.h"
#include "game/gameDisplay/missionsPanel/SimpleMissionItem.h"
#include "game/gameDisplay/roulettePanel/rouletteGameView/PercentButtons.h"
#include "game/gameDisplay/roulettePanel/rouletteGameView/RouletteGameView.h"
#include "game/saveSystem/Saver.h"
#include "game/utils/TextButton.h"
#include "game/utils/notificationMaster/NotificationMaster.h"
#include "game/utils/notificationMaster/SimpleNotification.h"

using namespace tallyhaven;
using tallyhaven::testing::GameHarness;
using tallyhaven::testing::getPastFirstStart;
using tallyhaven::testing::openGold;
using tallyhaven::testing::openRoulette;
using tallyhaven::testing::pays;
using tallyhaven::testing::writeStore;
using Bar = BottomPanelView;

namespace {

// A key that matches no item records a failure and also returns false, so a mistyped key can't
// pass unnoticed under EXPECT_FALSE.
bool taskDone(GameHarness& h, const std::string& key) {
    for (const auto& item : h.game().getMissionsPanel()->getMissionsItems())
        if (item->getDataArrayKey() == key) return dynamic_cast<SimpleMissionItem&>(*item).isComplete();
    ADD_FAILURE() << "no task " << key;
    return false;
}

// Runs the game for that long, noting the title of every card that comes on screen.
std::set<std::string> cardsShownWithin(GameHarness& h, double ms) {
    std::set<std::string> titles;
    // The screen is sampled once per 100 ms, so 15 000 ms gives 150 looks. A card seen in several
    // looks is kept once, and the set doesn't keep the order of appearance.
    for (double t = 0; t < ms; t += 100) {
        h.runFor(100);
        if (auto card = std::dynamic_pointer_cast<SimpleNotification>(
                h.game().getNotificationMaster().getCurNotification()))
            titles.insert(card->getTitleField()->text());
    }
    return titles;
}

// One spin through the screen's buttons, with the variants updated until it will pay or not.
void spin(GameHarness& h, RouletteGameView& view, bool win) {
    auto& rules = h.game().getRouletteGame();
    if (!rules.isPlayReady()) h.tapOn(*view.getUpdateButton());
    // Each tap changes the combination until pays() agrees with the wanted result. The limit of
    // 200 turns an endless search into a failed assertion on the next line.
    for (int i = 0; i < 200 && pays(rules.getCombination()) != win; ++i) h.tapOn(*view.getUpdateButton());
    // A failed ASSERT leaves only this helper, not the test that called it.
    ASSERT_EQ(pays(rules.getCombination()), win);
    h.tapOn(*view.getPercentButtons().getButton(0));
    h.tapOn(*view.getPlayButton());
    h.runFor(6000);
    ASSERT_EQ(rules.isWinCombination(), win);
}

std::vector<std::string> storedRecordNames(const GameHarness& h) {
    std::ifstream in(h.storePath());
    const auto doc = nlohmann::json::parse(in);
    std::vector<std::string> names;
    for (const auto& record : doc["aSimpleData"]) names.push_back(record[0]);
    return names;
}

}  // namespace

// From a store with 23 stars: both games bought from the bar, the roulette spun to a loss and two
// wins, gold bought and sold at twice its purchase rate, the two tasks done with their cards, and
// after a restart both games still open with every record in its place.
TEST(MiniGamesPlay, BothGamesBoughtAndPlayedCompleteTheirTasksAndSurviveARestart) {
    GameHarness h;
    writeStore(h, {{"moneyCounter", {"money"}, {10'000}}, {"starsCounter", {"stars"}, {23}}});
    h.killAndRestart();
    getPastFirstStart(h);
    ASSERT_EQ(h.game().getStarsCounter().getStarsInfo(), 23);

    // Opened without buying, because the helper would otherwise add the price itself. Here the 23
    // stars from the store must cover both locks, and the zero checked below shows that they do so
    // exactly.
    auto& roulette = openRoulette(h, false);
    h.tapOn(*roulette.getLockView());
    auto& gold = openGold(h, false);
    h.tapOn(*gold.getLockView());
    EXPECT_EQ(h.game().getStarsCounter().getStarsInfo(), 0);
    ASSERT_FALSE(roulette.getLockView());
    ASSERT_FALSE(gold.getLockView());

    tallyhaven::testing::pressBarButton(h, Bar::ROULETTE);
    auto& wheel = roulette.getGameView();
    // The loss comes first, so the streak has to be built by the two wins after it: the task is
    // still open after one and done after two.
    spin(h, wheel, false);
    EXPECT_EQ(wheel.getPrize()->text(), "$ 0");
    spin(h, wheel, true);
    EXPECT_FALSE(taskDone(h, "doubleRouletteWinner"));
    spin(h, wheel, true);
    EXPECT_TRUE(taskDone(h, "doubleRouletteWinner"));
    EXPECT_TRUE(cardsShownWithin(h, 15'000).count(AppStrings::rouletteDoubleMasterTitle.toString()));

    tallyhaven::testing::pressBarButton(h, Bar::BUY_SELL);
    auto& trade = gold.getGameView();
    auto& rules = h.game().getBuySellGame();
    auto& money = h.game().getMoneyCounter();
    bool soldAtTwice = false;
    // Holding gold can end without a sale. When the item count drops to zero the inner loop stops
    // and the next round buys again, up to 100 times.
    for (int purchase = 0; purchase < 100 && !soldAtTwice; ++purchase) {
        h.tapOn(*trade.getBuyButton());
        ASSERT_GT(rules.getNumItems(), 0);
        const double spent = rules.getSpentMoney();
        while (rules.getNumItems() != 0 && !soldAtTwice) {
            // Bought at 20, for example, the gold is held until the rate is 40 or more; until then
            // the game runs on a second at a time.
            if (rules.getCurRate() >= 2 * rules.getBuyRate()) {
                const double before = money.getExactMoney();
                h.tapOn(*trade.getSellButton());
                EXPECT_GT(money.getExactMoney() - before, spent);
                soldAtTwice = true;
            } else {
                h.runFor(1000);
            }
        }
    }
    ASSERT_TRUE(soldAtTwice);
    EXPECT_TRUE(trade.getBuyButton()->visible());
    EXPECT_TRUE(taskDone(h, "buySellMissionX2"));
    EXPECT_TRUE(cardsShownWithin(h, 15'000).count(AppStrings::buySellMissionTitle2.toString()));

    h.game().getSaver().save();
    h.restart();
    EXPECT_FALSE(h.game().getRoulettePanel()->getLockView());
    EXPECT_FALSE(h.game().getBuySellPanel()->getLockView());
    // Comparing whole vectors checks the order of the records as well as their names, so an added,
    // lost or moved record fails here.
    EXPECT_EQ(
        storedRecordNames(h),
        (std::vector<std::string>{
            "moneyCounter", "starsCounter", "pointsCounter", "businessPanelData", "buySellPanelData",
            "roulettePanelKey", "marketPanelData", "missionsPanelData", "settingsData", "offlineProfitPanel",
            "bannerController", "firstLangSelectData", "gameDisplayDataKey", "playerOptions"}));
}
