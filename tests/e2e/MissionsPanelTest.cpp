/*
 * Tests the missions panel: its tasks, the points ladder that turns points into stars, how both
 * are saved and loaded, and how the panel looks and signals on the bottom bar. Most tests change a
 * counter or a game's state directly, then read the result from the task list, the points, the
 * sounds and the queue of cards. Finished tasks pay points, points pass rungs of the ladder, and
 * passed rungs leave stars waiting until the prize button is tapped. Tests of loading write a
 * store first and then restart the game, and objects of the game are fetched again after a
 * restart.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "HudPlay.h"
#include "app/Script.h"
#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/display/ScrollContainer.h"
#include "engine/display/TextField.h"
#include "engine/platform/Runtime.h"
#include "game/gameDisplay/MoneyCounter.h"
#include "game/gameDisplay/PointsCounter.h"
#include "game/gameDisplay/SoundPlayerNames.h"
#include "game/gameDisplay/StarsCounter.h"
#include "game/gameDisplay/animations/FlashAnimRepeated.h"
#include "game/gameDisplay/bottomPanel/BottomPanelView.h"
#include "game/gameDisplay/businessPanel/Business.h"
#include "game/gameDisplay/businessPanel/BusinessesPanel.h"
#include "game/gameDisplay/businessPanel/businessView/BusinessView.h"
#include "game/gameDisplay/buySellPanel/BuySellGame.h"
#include "game/gameDisplay/missionsPanel/BundleForMissions.h"
#include "game/gameDisplay/missionsPanel/MissionsPanel.h"
#include "game/gameDisplay/missionsPanel/MissionsSingleton.h"
#include "game/gameDisplay/missionsPanel/mainMissionItem/MainMissionItem.h"
#include "game/gameDisplay/missionsPanel/mainMissionItem/StarPrize.h"
#include "game/gameDisplay/missionsPanel/missionsItems/ClickerMission.h"
#include "game/gameDisplay/missionsPanel/missionsItems/GoldenDollar.h"
#include "game/gameDisplay/missionsPanel/missionsItems/MoneyEarner10k.h"
#include "game/gameDisplay/missionsPanel/missionsItems/RouletteStreakMission.h"
#include "game/gameDisplay/roulettePanel/RouletteGame.h"
#include "game/saveSystem/Data.h"
#include "game/updateLangSystem/LangUpdater.h"
#include "game/utils/LargeNumbers.h"
#include "game/utils/Pictures.h"
#include "game/utils/TextButton.h"
#include "game/utils/notificationMaster/NotificationMaster.h"
#include "game/utils/notificationMaster/SimpleNotification.h"
#include "support/Shots.h"

using namespace tallyhaven;
using tallyhaven::testing::GameHarness;
using tallyhaven::testing::getPastFirstStart;
using tallyhaven::testing::writeStore;
using json = nlohmann::json;

namespace {

// Length of one frame in milliseconds at 60 frames a second, about 16.67.
constexpr double FRAME = 1000.0 / 60;
// A card hands over to the next one this long after it began.
constexpr double CARD_TURN_MS = 2750;

MissionsPanel& panel(GameHarness& h) {
    return *h.game().getMissionsPanel();
}

MainMissionItem& ladder(GameHarness& h) {
    return panel(h).getMainMissionItem();
}

// An unknown key throws, which ends the test at once, so callers can use the reference without a
// check. An item of another type makes the cast throw std::bad_cast.
SimpleMissionItem& task(GameHarness& h, const std::string& key) {
    for (const auto& item : panel(h).getMissionsItems())
        if (item->getDataArrayKey() == key) return dynamic_cast<SimpleMissionItem&>(*item);
    throw std::out_of_range(key);
}

// Keys come in list order, not in the order the tasks were done. If the clicker task is finished
// before the 10 000 one, moneyEarner10kData still comes first. The pointer cast skips items that
// aren't simple tasks, where the reference cast in task() would throw.
std::vector<std::string> doneKeys(GameHarness& h) {
    std::vector<std::string> keys;
    for (const auto& item : panel(h).getMissionsItems())
        if (const auto* t = dynamic_cast<const SimpleMissionItem*>(item.get()); t && t->isComplete())
            keys.push_back(t->getDataArrayKey());
    return keys;
}

// The card on screen now, as (title, text); empty when none is.
std::pair<std::string, std::string> currentCard(GameHarness& h) {
    const auto card =
        std::dynamic_pointer_cast<SimpleNotification>(h.game().getNotificationMaster().getCurNotification());
    // An empty queue and a notification of another type both give a null pointer here, and so the
    // same pair of empty strings.
    if (!card) return {};
    return {card->getTitleField()->text(), card->getTextField()->text()};
}

// Every card shown from now until the queue is empty, in order.
std::vector<std::pair<std::string, std::string>> cardsInTurn(GameHarness& h) {
    std::vector<std::pair<std::string, std::string>> cards;
    while (h.game().getNotificationMaster().getIsWork()) {
        cards.push_back(currentCard(h));
        // One frame more than a card's turn, so each pass lands on the next card and not on the
        // same one again. A step of two turns or more would skip cards.
        h.runFor(CARD_TURN_MS + FRAME);
    }
    return cards;
}

// A fresh game past its first start, with the language chosen.
struct Played {
    // The harness is a member, so it is fully built before this body runs, although it is declared
    // below.
    explicit Played(std::string_view lang = AppStrings::EN) { getPastFirstStart(h, lang); }
    GameHarness h;
};

// A record is its name, a list of keys and a list of values, matched by position: the value at
// index 1 belongs to the key at index 1.
json missionsRecord(const json& keys, const json& values) {
    return json::array({MissionsPanel::DATA_KEY, keys, values});
}

}  // namespace

TEST(MissionTasks, ABalanceJumpPastTwoGoalsCompletesBothInOneChangeEachWithItsCardInOrder) {
    Played p;
    auto& h = p.h;
    // 5 000 stays short of both goals. The next addition takes the balance past 2 000 000, over 10
    // 000 and 1 000 000 in a single change.
    h.game().getMoneyCounter().addMoney(5000);
    EXPECT_TRUE(doneKeys(h).empty());
    h.clearSounds();
    h.game().getMoneyCounter().addMoney(2'000'000);

    EXPECT_EQ(doneKeys(h), (std::vector<std::string>{"moneyEarner10kData", "moneyEarner1mData"}));
    EXPECT_EQ(h.game().getPointsCounter().getPointsInfo(), 350 + 650);
    EXPECT_EQ(h.plays(SoundPlayerNames::SOUND_LEVEL_UP_SIMPLE), 2);
    // The money tasks lead their cards with the completion, then name themselves.
    EXPECT_EQ(cardsInTurn(h),
              (std::vector<std::pair<std::string, std::string>>{{"Task completed!", "The first $ 10 000"},
                                                                {"Task completed!", "The first million"}}));
    // Points alone, short of the first rung, light nothing on the bar.
    EXPECT_FALSE(panel(h).hasNewAvailables());

    // Done for good: another change pays nothing again.
    h.game().getMoneyCounter().addMoney(1);
    // Still the 350 + 650 from before, although the balance is over both goals when it changes
    // again.
    EXPECT_EQ(h.game().getPointsCounter().getPointsInfo(), 1000);
    EXPECT_EQ(task(h, "moneyEarner10kData").getStatusIcon()->texture(),
              Pictures::get(SimpleMissionItem::DONE_PICTURE));
}

TEST(MissionTasks, TheBalanceItselfMustReachTheGoalNotTheMoneyEarnedInAll) {
    Played p;
    auto& money = p.h.game().getMoneyCounter();
    money.addMoney(9000);
    // Spending is what separates the two readings of the goal: 9 000 - 5 000 + 5 000 leaves 9 000,
    // one step below 10 000, while the sum earned is already past it.
    ASSERT_TRUE(money.getMoney(5000));
    money.addMoney(5000);  // 14 000 earned, 9 000 held
    EXPECT_FALSE(task(p.h, "moneyEarner10kData").isComplete());
    // This brings the balance to exactly 10 000, so the goal counts as reached on equality.
    money.addMoney(1000);
    EXPECT_TRUE(task(p.h, "moneyEarner10kData").isComplete());
}

TEST(MissionTasks, TheClickerCountsTouchesThatBeginAnywhereAndStartsAgainAfterARestart) {
    Played p;
    auto& h = p.h;
    auto& clicker = dynamic_cast<ClickerMission&>(task(h, ClickerMission::DATA_ARRAY_KEY));
    // Getting past the first start may already have counted some touches, so the drag is measured
    // as a difference.
    const int before = clicker.getClicksCounter();
    // A drag is one touch, however far it moves.
    h.down(20, 300);
    h.move(20, 320);
    h.move(20, 340);
    h.up(20, 340);
    EXPECT_EQ(clicker.getClicksCounter(), before + 1);
    while (clicker.getClicksCounter() < ClickerMission::needClicks - 1) h.tap(20, 300);
    // The loop above stops one touch short of the goal, so the restart below meets a nearly full
    // counter and would show it if the count were kept.
    EXPECT_FALSE(clicker.isComplete());

    h.restart();
    auto& again = dynamic_cast<ClickerMission&>(task(h, ClickerMission::DATA_ARRAY_KEY));
    h.tap(20, 300);
    EXPECT_FALSE(again.isComplete());
    // The count is 1 and not needClicks, so clicks made before the restart aren't restored.
    EXPECT_EQ(again.getClicksCounter(), 1);

    const int points = h.game().getPointsCounter().getPointsInfo();
    h.clearSounds();
    // Touches on the business row, the bar and empty space all count.
    auto& row = *h.game().getBusinessesPanel().getBusinessesView().front();
    // Starts at 1 because the tap after the restart has already been counted. The loop adds
    // needClicks - 1 touches and so ends exactly on the goal.
    for (int i = 1; i < ClickerMission::needClicks; ++i) {
        if (i % 3 == 0)
            h.tapOn(*row.getBackForMain());
        else
            h.tap(20 + i, 300);
    }
    EXPECT_TRUE(again.isComplete());
    // The taps with i at 3, 6, and so on up to 99 hit the business row. That makes 33 of them at 2
    // points each, on top of the task's own reward.
    EXPECT_EQ(h.game().getPointsCounter().getPointsInfo() - points, ClickerMission::REWARD + 2 * 33);
    EXPECT_EQ(h.plays(SoundPlayerNames::SOUND_LEVEL_UP_SIMPLE), 1);
    EXPECT_EQ(currentCard(h), (std::pair<std::string, std::string>{"Master of clickers", "Task completed!"}));
}

TEST(MissionTasks, RouletteStreaksCountWinsInARowApartAndCompleteWithoutASound) {
    struct Case {
        std::vector<bool> results;  // true: a win
        std::vector<std::string> done;
        std::vector<int> streaks;  // double, tripple, fifth, after the results
    };
    // In the first case the loss sets the open tasks back to zero, and the two wins after it bring
    // them to 2. In the second the tasks stop at 2, 3 and 5 after five wins, so a finished task no
    // longer counts. In the third each win is wiped out by the loss that follows.
    const std::vector<Case> cases = {
        {{true, true, false, true, true}, {"doubleRouletteWinner"}, {2, 2, 2}},
        {{true, true, true, true, true},
         {"doubleRouletteWinner", "trippleRouletteWinner", "fifthRouletteWinner"},
         {2, 3, 5}},
        {{true, false, true, false}, {}, {0, 0, 0}},
    };
    for (const auto& c : cases) {
        // A new game for each case, so that no streak or finished task carries over from the one
        // before.
        Played p;
        auto& h = p.h;
        SCOPED_TRACE(c.done.size());
        h.clearSounds();
        auto& roulette = h.game().getRouletteGame();
        // The results are sent as events straight from the roulette's rules object, so no wheel
        // has to be spun and no stake is needed.
        for (bool win : c.results) roulette.dispatchEventWith(win ? RouletteGame::WIN : RouletteGame::FAIL);
        EXPECT_EQ(doneKeys(h), c.done);
        std::vector<int> streaks;
        // The order of these keys has to match the order of the numbers in Case::streaks.
        for (const char* key : {"doubleRouletteWinner", "trippleRouletteWinner", "fifthRouletteWinner"})
            streaks.push_back(dynamic_cast<RouletteStreakMission&>(task(h, key)).getContinuousTimes());
        EXPECT_EQ(streaks, c.streaks);
        EXPECT_EQ(h.plays(SoundPlayerNames::SOUND_LEVEL_UP_SIMPLE), 0);
        if (!c.done.empty())
            EXPECT_EQ(currentCard(h),
                      (std::pair<std::string, std::string>{"Master of roulette 1", "Task completed!"}));
    }
}

TEST(MissionTasks, AGoldSaleAtExactlyThreeTimesCompletesTheTimesTwoAndTimesThreeTasksOnly) {
    Played p;
    auto& h = p.h;
    auto& gold = h.game().getBuySellGame();
    // Ten pieces bought at 20, the rate now 60.
    const DataArray holding{60.0, 10.0, 20.0};
    // Loading the holding as saved data sets the rate, the number of pieces and the purchase rate
    // directly, without waiting for the rate to move.
    gold.setDataArray(&holding);
    h.clearSounds();
    gold.onSellTouch();
    ASSERT_DOUBLE_EQ(gold.getSoldMultiplier(), 3);

    // 60 / 20 is exactly 3, so the goal of three is met on equality, while the task for five stays
    // open.
    EXPECT_EQ(doneKeys(h), (std::vector<std::string>{"buySellMissionX2", "buySellMissionX3"}));
    // The sum of the two rewards alone, 2 450, so the sale itself adds no points.
    EXPECT_EQ(h.game().getPointsCounter().getPointsInfo(), 950 + 1500);
    EXPECT_EQ(h.plays(SoundPlayerNames::SOUND_LEVEL_UP_SIMPLE), 2);
    EXPECT_EQ(cardsInTurn(h),
              (std::vector<std::pair<std::string, std::string>>{{"Gold seller 1", "Task completed!"},
                                                                {"Gold seller 2", "Task completed!"}}));
}

TEST(MissionTasks, TheGoldenDollarTapCompletesItsTaskAndAlsoReachesTheLockedRowUnderIt) {
    Played p;
    auto& h = p.h;
    auto& last = *h.game().getBusinessesPanel().getBusinesses().back();
    // Exactly the unlock price in money and stars, so that the tap on the dollar can also open the
    // row beneath it.
    h.game().getMoneyCounter().addMoney(last.getUnlockCost());
    h.game().getStarsCounter().addStars(last.getUnlockStarCost());
    // Taken after the money was added, because that already finished money tasks and paid their
    // points.
    const int points = h.game().getPointsCounter().getPointsInfo();
    cardsInTurn(h);  // the money tasks' cards go by first
    // The last row is at the end of the list, so the list is scrolled down and given a frame
    // before the dollar is looked up and tapped.
    h.game().getScroll()->setScrollY(h.game().getScroll()->maxScrollY());
    h.frames(1);
    auto dollar = MissionsSingleton::goldenDollar.lock();
    ASSERT_TRUE(dollar);

    h.tapOn(*dollar);
    // MissionsSingleton holds the dollar weakly. Without this reset the test's own pointer would
    // keep it alive, and the expired() check at the end would fail.
    dollar.reset();
    EXPECT_TRUE(task(h, GoldenDollar::DATA_ARRAY_KEY).isComplete());
    EXPECT_TRUE(last.isUnlock());
    // The tap both finishes the task and opens the row, yet the points grow by the reward only.
    EXPECT_EQ(h.game().getPointsCounter().getPointsInfo() - points, GoldenDollar::REWARD);
    EXPECT_EQ(currentCard(h).first, "Golden dollar");
    EXPECT_TRUE(MissionsSingleton::goldenDollar.expired());
}

TEST(MissionTasks, WithTheLastBusinessAlreadyOpenTheGoldenDollarTaskStaysOpen) {
    GameHarness h;
    auto& last = *h.game().getBusinessesPanel().getBusinesses().back();
    h.game().getMoneyCounter().addMoney(last.getUnlockCost());
    h.game().getStarsCounter().addStars(last.getUnlockStarCost());
    // Opened by a direct call, since only the state that the restart loads matters here.
    last.onUnlockTouch();
    ASSERT_TRUE(last.isUnlock());
    h.restart();
    getPastFirstStart(h);
    auto& golden = dynamic_cast<GoldenDollar&>(task(h, GoldenDollar::DATA_ARRAY_KEY));
    // No dollar exists in the restarted game and the task isn't watching for one, so it has
    // nothing that could complete it.
    EXPECT_TRUE(MissionsSingleton::goldenDollar.expired());
    EXPECT_FALSE(golden.isWatching());
    EXPECT_FALSE(golden.isComplete());
}

namespace {

// What the ladder shows at one moment: rungs passed, stars waiting to be taken, the next prize and
// whether it is shown, the points still needed as formatted text, and whether the prize button is
// visible. The rungs used in these tests lie at 1 500, 8 000 and 24 000 points and give 5, 7 and
// 10 stars; all five together give 49.
struct LadderView {
    int curNumPrize;
    int waiting;
    bool nextPrizeShown;
    std::string nextPrize;
    std::string need;
    bool button;
};

LadderView ladderView(GameHarness& h) {
    auto& l = ladder(h);
    // The values fill LadderView by position, so their order has to follow the order of its
    // fields.
    return {l.getCurNumPrize(),          l.getReceivedStarsNum(),
            l.getNextPrize()->visible(), l.getNextPrize()->getNumField()->text(),
            l.getNeedField()->text(),    l.getPrizeButton()->visible()};
}

void expectLadder(GameHarness& h, const LadderView& want) {
    const auto got = ladderView(h);
    EXPECT_EQ(got.curNumPrize, want.curNumPrize);
    EXPECT_EQ(got.waiting, want.waiting);
    EXPECT_EQ(got.nextPrizeShown, want.nextPrizeShown);
    // Past the last rung the next prize is hidden and its text means nothing, so it is compared
    // only while shown.
    if (want.nextPrizeShown) EXPECT_EQ(got.nextPrize, want.nextPrize);
    EXPECT_EQ(got.need, want.need);
    EXPECT_EQ(got.button, want.button);
    EXPECT_EQ(ladder(h).getReceivedPrize()->getNumField()->text(), std::to_string(want.waiting));
    // Waiting stars are the one thing that makes the panel report news; points or finished tasks
    // without a passed rung don't.
    EXPECT_EQ(panel(h).hasNewAvailables(), want.waiting != 0);
}

BottomPanelView& bar(GameHarness& h) {
    return *h.game().getBottomPanelView();
}

// Opens the tasks panel with the bar's Tasks button and lets its pop-in end.
void openPanel(GameHarness& h) {
    h.tapOn(*bar(h).getButtons()[BottomPanelView::MISSIONS]);
    h.frames(12);
}

}  // namespace

TEST(PointsLadder, OneTapFromTwoPointsBelowTheFirstRungReachesItExactly) {
    Played p;
    auto& h = p.h;
    expectLadder(h, {0, 0, true, "5", "1 500", false});
    h.game().getPointsCounter().addPoints(1498);
    expectLadder(h, {0, 0, true, "5", "2", false});
    // A tap on a business row is worth 2 points, which takes 1 498 to exactly 1 500. The rung is
    // passed on equality, and the need becomes 8 000 - 1 500 = 6 500.
    h.tapOn(*h.game().getBusinessesPanel().getBusinessesView().front()->getBackForMain());
    ASSERT_EQ(h.game().getPointsCounter().getPointsInfo(), 1500);
    expectLadder(h, {1, 5, true, "7", "6 500", true});
    EXPECT_EQ(ladder(h).getPointsField()->text(), "1 500");
}

TEST(PointsLadder, TwoRungsPassedWaitTogetherAndOneTapOnGetStarsTakesAllTwelve) {
    Played p;
    auto& h = p.h;
    auto& points = h.game().getPointsCounter();
    points.addPoints(1500);
    points.addPoints(6500);
    // The total is 8 000, exactly the second rung. 5 + 7 stars wait together, and 24 000 - 8 000 =
    // 16 000 points remain to the third.
    expectLadder(h, {2, 12, true, "10", "16 000", true});

    openPanel(h);
    const int stars = h.game().getStarsCounter().getStarsInfo();
    h.clearSounds();
    h.tapOn(*ladder(h).getPrizeButton());
    EXPECT_EQ(h.game().getStarsCounter().getStarsInfo(), stars + 12);
    EXPECT_EQ(h.plays(SoundPlayerNames::SOUND_LEVEL_UP_SIMPLE), 1);
    // Taking the stars empties only the waiting amount. The rungs passed and the need stay, so the
    // same prize can't be collected twice.
    expectLadder(h, {2, 0, true, "10", "16 000", false});
}

TEST(PointsLadder, OneAdditionOverSeveralRungsPassesThemAllAndTheNeedIsNeverNegative) {
    Played p;
    auto& h = p.h;
    auto& points = h.game().getPointsCounter();
    points.addPoints(1000);
    points.addPoints(9500);
    // 1 000 + 9 500 = 10 500 goes over 1 500 and 8 000 in one addition, and 24 000 - 10 500 = 13
    // 500 is still needed.
    expectLadder(h, {2, 12, true, "10", "13 500", true});

    // Past the last rung: no next prize, nothing more needed, and more points only show.
    points.addPoints(100'000);
    expectLadder(h, {5, 49, false, "", "0", true});
    points.addPoints(5);
    expectLadder(h, {5, 49, false, "", "0", true});
    EXPECT_EQ(ladder(h).getPointsField()->text(), "110 505");
}

TEST(PointsLadder, AStoredLadderStartsWhereItWasAndABrokenOneStartsAtTheBottom) {
    // nlohmann::json dumps NaN as null, so the trace for that case prints null in place of the
    // star count.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        json array;
        LadderView want;
    };
    // Each array holds the rungs passed and the stars waiting. The first case keeps its 10 stars
    // although two rungs give 12, so a valid amount is taken as stored. Rungs must be a whole
    // number from 0 to 5 and stars can't be negative. A boolean, a missing number or a value that
    // isn't an array also drops the ladder to the bottom. The store has no points, so the need
    // counts from zero.
    const std::vector<Case> cases = {
        {json::array({2, 10}), {2, 10, true, "10", "24 000", true}},
        {json::array({5, 0}), {5, 0, false, "", "0", false}},
        {json::array({6, 0}), {0, 0, true, "5", "1 500", false}},
        {json::array({-1, 0}), {0, 0, true, "5", "1 500", false}},
        {json::array({2, -3}), {0, 0, true, "5", "1 500", false}},
        {json::array({2, nan}), {0, 0, true, "5", "1 500", false}},
        {json::array({2.5, 1}), {0, 0, true, "5", "1 500", false}},
        {json::array({true, 1}), {0, 0, true, "5", "1 500", false}},
        {json::array({2}), {0, 0, true, "5", "1 500", false}},
        {json(7), {0, 0, true, "5", "1 500", false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.array.dump());
        GameHarness h;
        writeStore(h,
                   json::array({missionsRecord({MainMissionItem::DATA_ARRAY_KEY}, json::array({c.array}))}));
        h.killAndRestart();
        expectLadder(h, c.want);
    }
}

TEST(PointsLadder, ADamagedLadderStandsOnTheRungsItsPointsReachWithNothingToTakeAgain) {
    for (const std::string ladder : {"[2, null]", "[1e400, 12]", "[true]"}) {
        SCOPED_TRACE(ladder);
        GameHarness h;
        // Written as raw text because 1e400 doesn't fit in a double and couldn't be produced from
        // a json number. The temporary stream closes at the end of this statement, so the file is
        // complete before the restart reads it.
        std::ofstream(h.storePath()) << R"({"aSimpleData": [["pointsCounter", ["points"], [9000]],
            ["missionsPanelData", ["mainMissionKey"], [)" +
                                            ladder + "]]]}";
        h.killAndRestart();
        // 9 000 points pass the rungs at 1 500 and 8 000, so the ladder stands on 2, with 24 000 -
        // 9 000 = 15 000 to go. No stars wait, because the damaged record leaves open whether they
        // were already taken.
        expectLadder(h, {2, 0, true, "10", "15 000", false});
    }
}

TEST(PointsLadder, PointsStoredWithoutALadderPassTheirRungsAtStart) {
    GameHarness h;
    writeStore(h, json::array({json::array({"pointsCounter", {"points"}, {9000}})}));
    h.killAndRestart();
    // The same 9 000 points as in the damaged case, but with no ladder record at all the 5 + 7
    // stars are paid out as if the rungs had just been passed.
    expectLadder(h, {2, 12, true, "10", "15 000", true});
}

TEST(MissionTasks, OnlyAStoredTrueMarksATaskDoneAndADoneTaskPaysNothingAgain) {
    for (const json& stored : {json::array({true}), json::array({1}), json::array({false}), json::array(),
                               json::array({"yes"}), json(true)}) {
        SCOPED_TRACE(stored.dump());
        GameHarness h;
        writeStore(
            h, json::array({json::array({"moneyCounter", {"money"}, {20000}}),
                            missionsRecord({MoneyEarner10k::DATA_ARRAY_KEY, ClickerMission::DATA_ARRAY_KEY},
                                           json::array({stored, stored}))}));
        h.killAndRestart();
        getPastFirstStart(h);
        // The json comparison keeps types apart, so [1] doesn't equal [true], and neither does a
        // bare true outside an array.
        const bool done = stored == json::array({true});
        auto& tenK = task(h, MoneyEarner10k::DATA_ARRAY_KEY);
        EXPECT_EQ(tenK.isComplete(), done);
        EXPECT_EQ(tenK.getStatusIcon()->texture(), Pictures::get(done ? SimpleMissionItem::DONE_PICTURE
                                                                      : SimpleMissionItem::NOT_DONE_PICTURE));
        const int points = h.game().getPointsCounter().getPointsInfo();
        h.clearSounds();
        // The stored 20 000 is already over the goal, but an open task isn't completed by loading.
        // It needs a change of the balance, and adding 1 is enough.
        h.game().getMoneyCounter().addMoney(1);
        EXPECT_EQ(h.game().getPointsCounter().getPointsInfo() - points, done ? 0 : MoneyEarner10k::REWARD);
        EXPECT_EQ(h.game().getNotificationMaster().getIsWork(), !done);
        EXPECT_EQ(h.plays(SoundPlayerNames::SOUND_LEVEL_UP_SIMPLE), done ? 0 : 1);
        // A clicker loaded as done no longer counts.
        const auto& clicker = dynamic_cast<ClickerMission&>(task(h, ClickerMission::DATA_ARRAY_KEY));
        const int clicks = clicker.getClicksCounter();
        h.tap(20, 300);
        EXPECT_EQ(clicker.getClicksCounter() - clicks, done ? 0 : 1);
    }
}

TEST(MissionsPanelSave, ThirteenArraysInListOrderAndARestartKeepsTasksDoneAndTheLadderWhereItWas) {
    Played p;
    auto& h = p.h;
    h.game().getMoneyCounter().addMoney(10'000);
    h.game().getPointsCounter().addPoints(1500);
    // The store file is read only after this restart, so it holds the progress made above without
    // a separate save call.
    h.restart();

    std::ifstream in(h.storePath());
    const auto doc = json::parse(in);
    json record;
    for (const auto& r : doc["aSimpleData"])
        if (r[0] == MissionsPanel::DATA_KEY) record = r;
    // record stays null if the loop finds no record with the panel's name, which would make the
    // indexing below meaningless.
    ASSERT_FALSE(record.is_null());
    EXPECT_EQ(record[1],
              json({"mainMissionKey", "moneyEarner10kData", "clickerMissionData", "buySellMissionX2",
                    "buySellMissionX3", "buySellMissionX5", "doubleRouletteWinner", "trippleRouletteWinner",
                    "fifthRouletteWinner", "moneyEarner1mData", "goldenDollarMissionData",
                    "moneyEarner1bData", "moneyEarner1tData"}));
    // One rung passed and 5 stars waiting. Values stand in the same order as the keys, so index 0
    // is the ladder, 1 the money task and 2 the clicker.
    EXPECT_EQ(record[2][0], json::array({1, 5}));
    EXPECT_EQ(record[2][1], json::array({true}));
    EXPECT_EQ(record[2][2], json::array({false}));

    EXPECT_EQ(doneKeys(h), std::vector<std::string>{"moneyEarner10kData"});
    // The money task paid 350 points, so the total is 1 850 and 8 000 - 1 850 = 6 150 is needed
    // for the second rung.
    expectLadder(h, {1, 5, true, "7", "6 150", true});
}

TEST(MissionsPanelSave, TwoRowsWithOneKeyFailTheSaveAndTheLoad) {
    Played p;
    auto& g = p.h.game();
    // Built from the running game's own parts, since a further mission row can't be constructed
    // without such a bundle.
    BundleForMissions bundle(g.getNotificationMaster(), g.getMoneyCounter(), g.getStarsCounter(),
                             g.getSoundPlayer(), *p.h.runtime().stage(), g.getPointsCounter(),
                             g.getBusinessesPanel(), g.getRouletteGame(), g.getBuySellGame());
    auto& missions = panel(p.h);
    // Saving works before the extra row is added, so the error below comes from the repeated key.
    EXPECT_NO_THROW(missions.getData());
    missions.addMissionItem(std::make_shared<MoneyEarner10k>(bundle, MissionsPanel::WIDTH));
    // The plus turns each lambda into a plain function pointer. Both then have one type, which the
    // braced list needs for its element type to be deduced.
    for (auto run : {+[](MissionsPanel& m) { m.getData(); },
                     +[](MissionsPanel& m) {
                         // The record is empty, so the load fails on the repeated key itself and
                         // not on any stored value.
                         Data record(MissionsPanel::DATA_KEY);
                         m.setData(&record);
                     }}) {
        try {
            run(missions);
            ADD_FAILURE() << "no error";
        } catch (const std::logic_error& e) {
            EXPECT_STREQ(e.what(), "MissionsPanel: 2 or more missions have same dataArrayKey.");
        }
    }
    // With no record to load, the call returns without the error, even while the repeated key is
    // still in the list.
    EXPECT_NO_THROW(missions.setData(nullptr));
}

TEST(MissionsPanelLook, ALanguageChangeRestacksTheWholeList) {
    Played p;
    auto& h = p.h;
    const auto& items = panel(h).getMissionsItems();
    int announced = 0;
    std::vector<engine::Subscription> subs;
    for (const auto& item : items)
        subs.push_back(item->addEventListener(MissionItem::SIZE_CHANGED, [&] { ++announced; }));
    // Out of place, as a row that grew would leave the rows under it.
    items[5]->setY(-100);

    // Setting the language alone doesn't touch texts already on screen; the updater call after it
    // makes the panel replace them and lay out its rows again.
    AppStrings::setLang(AppStrings::RU);
    h.game().getLangUpdater().updateLang();
    EXPECT_EQ(panel(h).getTitle()->text(), "Задания");
    EXPECT_EQ(task(h, ClickerMission::DATA_ARRAY_KEY).getTitleField()->text(), "Мастер кликеров");
    EXPECT_EQ(task(h, ClickerMission::DATA_ARRAY_KEY).getAwardField()->text(), "Награда:");
    // Every task replaces its description and says so.
    EXPECT_GE(announced, 12);
    // Runs down the list adding up heights, so each row must start exactly where the one above it
    // ends. The row moved to -100 has to be back in place, and the total must match both the
    // backing's height and the start of the bottom space.
    double y = 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
        EXPECT_DOUBLE_EQ(items[i]->y(), y) << i;
        y += items[i]->getHeight();
    }
    EXPECT_DOUBLE_EQ(panel(h).getBacking()->quadHeight(), y);
    EXPECT_DOUBLE_EQ(panel(h).getBottomSpace()->y(), y);
}

TEST(MissionsPanelLook, TheFrameOpensClosesAndMakesRoomForTheBanner) {
    Played p;
    auto& h = p.h;
    auto& missions = panel(h);
    EXPECT_FALSE(missions.visible());
    openPanel(h);
    EXPECT_TRUE(missions.visible());
    // The frame is 260 wide and centred: a game 320 wide, for instance, would put its left edge at
    // 30.
    EXPECT_DOUBLE_EQ(missions.getLayout()->x(), (h.game().getGameWidth() - 260) / 2);
    EXPECT_DOUBLE_EQ(missions.getLayout()->y(), 71);
    EXPECT_DOUBLE_EQ(missions.getScroll()->viewportHeight(), 358);
    // Open and still, it gives the screen nothing new to draw.
    h.runFor(3000);
    // The revision must stand still over two seconds, so an open panel that keeps changing
    // something on the stage fails here. The three seconds before it let the opening settle.
    const auto revision = h.runtime().stage()->revision();
    h.runFor(2000);
    EXPECT_EQ(h.runtime().stage()->revision(), revision);
    // The veil takes a touch on the business list under it.
    const int points = h.game().getPointsCounter().getPointsInfo();
    h.tapOn(*h.game().getBusinessesPanel().getBusinessesView().front()->getBackForMain());
    // The same tap on this row earns 2 points when the panel is closed, so an unchanged total
    // shows that the touch didn't get through.
    EXPECT_EQ(h.game().getPointsCounter().getPointsInfo(), points);
    h.tapOn(*bar(h).getButtons()[BottomPanelView::BUSINESSES]);
    EXPECT_FALSE(missions.visible());

    h.game().changeSizeForBanner();
    EXPECT_DOUBLE_EQ(missions.getLayout()->y(), 71 + 45);
    // The banner takes 45 from the top: the frame moves down by that much and the scroll area
    // shrinks from 358 to 313, so the bottom edge stays where it was.
    EXPECT_DOUBLE_EQ(missions.getScroll()->viewportHeight(), 313);
}

TEST(MissionsPanelLook, ARowIsDrawnAgainWhenItsTaskIsDone) {
    Played p;
    auto& h = p.h;
    openPanel(h);
    const auto& mark = *task(h, MoneyEarner10k::DATA_ARRAY_KEY).getStatusIcon();
    const auto b = mark.bounds(nullptr);
    const double x = b.x + b.width / 2, y = b.y + b.height / 2;
    // The colour at the middle of the status icon stands for the whole row. It is compared once
    // with nothing changed, to show that it is steady, and again after the task is done.
    const std::uint32_t open = h.pixel(x, y);
    h.frames(2);
    EXPECT_EQ(h.pixel(x, y), open);
    h.game().getMoneyCounter().addMoney(10'000);
    h.frames(1);
    EXPECT_NE(h.pixel(x, y), open);
    keepShot(h, "missions_done");
}

TEST(MissionsOnTheBar, TheTasksButtonPulsesWhileStarsWaitAndStopsOnceTheyAreTaken) {
    Played p;
    auto& h = p.h;
    const auto& flash = bar(h).getFlash(BottomPanelView::MISSIONS);
    h.runFor(1000);
    EXPECT_FALSE(flash.isRunning());
    // A task done with no rung passed is no news.
    h.game().getMoneyCounter().addMoney(10'000);
    h.runFor(1000);
    EXPECT_FALSE(flash.isRunning());

    // The total reaches 1 850, which passes the first rung and leaves 5 stars waiting.
    h.game().getPointsCounter().addPoints(1500);
    h.runFor(1000);
    EXPECT_TRUE(flash.isRunning());

    openPanel(h);
    EXPECT_EQ(bar(h).getCurPanel(), h.game().getMissionsPanel().get());
    h.tapOn(*ladder(h).getPrizeButton());
    h.runFor(1000);
    EXPECT_FALSE(flash.isRunning());
}

TEST(MissionsPlay, TheExampleScriptReachesTheFirstPrizeWithBothTaskCardsAndARestartKeepsEverything) {
    GameHarness::Options o;
    o.adsFill = true;  // the script closes the run's interstitial, as a player would
    GameHarness h(o);
    std::ifstream in(tallyhaven::testing::assetDir().parent_path() / "examples" / "tasks.txt");
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto script = app::parseScript(text);
    ASSERT_TRUE(script.error.empty()) << script.error;

    // Run command by command, noting every card that comes up and whether the Tasks button
    // pulsed before the panel was opened.
    std::vector<std::pair<std::string, std::string>> cards;
    bool pulsedWhileClosed = false;
    // Commands run one at a time so that the screen can be looked at between them. Screenshots are
    // skipped, and the loop ends at a quit command without running it.
    for (const auto& command : script.commands) {
        using Kind = app::ScriptCommand::Kind;
        if (command.kind == Kind::Screenshot) continue;
        if (command.kind == Kind::Quit) break;
        app::runScript({command}, h.session());
        // A card usually stays up over several commands, so it is noted only when it differs from
        // the last one noted.
        if (const auto card = currentCard(h); !card.first.empty() && (cards.empty() || cards.back() != card))
            cards.push_back(card);
        // Pulses count only while the panel is closed, and the flag stays set once a pulse has
        // been seen.
        pulsedWhileClosed |= !panel(h).visible() && bar(h).getFlash(BottomPanelView::MISSIONS).isRunning();
    }
    EXPECT_EQ(cards,
              (std::vector<std::pair<std::string, std::string>>{{"Master of clickers", "Task completed!"},
                                                                {"Task completed!", "The first $ 10 000"}}));
    EXPECT_TRUE(pulsedWhileClosed);
    EXPECT_TRUE(panel(h).visible());
    EXPECT_GE(h.game().getPointsCounter().getPointsInfo(), 1500);
    // The exact points depend on the script, so the need is worked out from the second rung at 8
    // 000. The first rung's stars are already taken, which leaves none waiting and the button
    // hidden.
    expectLadder(
        h, {1, 0, true, "7",
            LargeNumbers::getStringOfNumber(8000 - h.game().getPointsCounter().getPointsInfo()), false});
    const int stars = h.game().getStarsCounter().getStarsInfo();

    h.restart();
    // List order again: the money task comes first here although its card was the second to
    // appear.
    EXPECT_EQ(doneKeys(h), (std::vector<std::string>{"moneyEarner10kData", "clickerMissionData"}));
    EXPECT_EQ(ladder(h).getCurNumPrize(), 1);
    EXPECT_EQ(ladder(h).getReceivedStarsNum(), 0);
    EXPECT_EQ(h.game().getStarsCounter().getStarsInfo(), stars);
}

TEST(MissionsPanelLook, TheBusiestLadderAndEveryTaskDoneKeepTheirTextsApartInBothLanguages) {
    for (auto lang : {AppStrings::EN, AppStrings::RU}) {
        Played p(lang);
        auto& h = p.h;
        openPanel(h);
        auto& points = h.game().getPointsCounter();
        auto& scroll = *panel(h).getScroll();
        const auto check = [&](const std::string& state) {
            h.runFor(1100);  // past the bar's rising points texts, which stack by design
            // Checks both ends of the scroll range, so rows hidden below the fold in one position
            // are looked at in the other.
            for (double y : {0.0, scroll.maxScrollY()}) {
                scroll.setScrollY(y);
                h.frames(1);
                EXPECT_EQ(h.layoutReport(), "") << state << ", " << lang << ", scrolled to " << y;
            }
        };
        // 1 000 passes nothing by itself, so the next addition takes the total to 10 500 and goes
        // over two rungs together.
        points.addPoints(1000);
        points.addPoints(9500);  // two rungs at once: 12 waiting, "Get stars" shown
        check("two rungs waiting");
        // Every task done, the ladder finished with all 49 stars waiting and a six-figure balance.
        h.game().getMoneyCounter().addMoney(2e12);
        // A rate of 200 against a purchase at 20 is ten times, enough for the gold tasks of two,
        // three and five times in one sale.
        const DataArray holding{200.0, 10.0, 20.0};
        h.game().getBuySellGame().setDataArray(&holding);
        h.game().getBuySellGame().onSellTouch();
        // Five wins in a row finish the streak tasks of two, three and five together.
        for (int i = 0; i < 5; ++i) h.game().getRouletteGame().dispatchEventWith(RouletteGame::WIN);
        while (task(h, ClickerMission::DATA_ARRAY_KEY).isComplete() == false) h.tap(20, 300);
        points.addPoints(100'000);
        ASSERT_EQ(ladder(h).getCurNumPrize(), 5);
        check("all done");
    }
}
