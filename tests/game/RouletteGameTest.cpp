/*
 * Drives RouletteGame through its click methods with scripted random numbers and checks the cards,
 * the money and the events. A spin runs in a fixed order: onBidClick sets the bid as a percentage
 * of the balance, onPlayClick takes it and fixes the prize, onCompleteSwitch pays and announces
 * the result, and onUpdateVariantsClick draws the cards for the next spin. The constructor draws
 * five cards itself, so a test that needs certain cards scripts them before it builds the game.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "EconomyFixture.h"
#include "EventLog.h"
#include "ScriptedRandom.h"
#include "game/gameDisplay/roulettePanel/RouletteGame.h"

using namespace tallyhaven;
using tallyhaven::testing::EventLog;
using tallyhaven::testing::rForCard;
using tallyhaven::testing::ScriptedRandom;

namespace {

using Cards = RouletteGame::Combination;
using Events = std::vector<std::string>;

// A type left out of this list would go unnoticed by the logs, even where a test expects silence.
const std::initializer_list<std::string> ALL_EVENTS = {
    RouletteGame::UNLOCK,     RouletteGame::BID_CHANGED, RouletteGame::START_PLAY, RouletteGame::FINISH_PLAY,
    RouletteGame::PLAY_READY, RouletteGame::WIN,         RouletteGame::FAIL};

class RouletteGameTest : public tallyhaven::testing::EconomyFixture {
  protected:
    void scriptCards(const Cards& cards) {
        for (int card : cards) random.script({rForCard(card)});
    }
    // A game whose first combination is `cards`.
    std::unique_ptr<RouletteGame> makeGame(const Cards& cards) {
        scriptCards(cards);
        // The constructor consumes the scripted cards, so they must be queued before it; watching
        // starts afterwards, so events raised during construction are not logged.
        auto game = std::make_unique<RouletteGame>(money, random);
        log.watch(*game, ALL_EVENTS);
        return game;
    }
    // The cards drawn by the next update, which forces no win.
    void scriptUpdate(const Cards& cards) {
        scriptCards(cards);
        // Read after the five cards, this number decides whether a win is forced: nearest(6 * 0.5)
        // is 3, and only 1 forces one.
        random.script({0.5});
    }

    ScriptedRandom random;
    EventLog log;
};

}  // namespace

TEST_F(RouletteGameTest, TheCardDrawGivesOneToTenWithThinnerEnds) {
    // Cards 1 and 10 each cover 0.99 / 9.98 of [0, 1), cards 2 to 9 each 1 / 9.98.
    const double edge = 0.99 / 9.98;
    // Steps of 1e-9 around the edges separate card 1 from 2 and 9 from 10; nextafter gives the
    // largest number below 1, where the draw must still stop at 10.
    random.script({0, edge - 1e-9, edge + 1e-9, 1 - edge - 1e-9, std::nextafter(1.0, 0.0)});
    RouletteGame game(money, random);
    EXPECT_EQ(game.getCombination(), (Cards{1, 1, 2, 9, 10}));
    // Five cards, then the number that decides on forcing. 0.5 falls on 4.99 of 9.98, which is
    // 0.99 for card 1 plus four whole cards, so card 6 begins there.
    random.script({1 - edge + 1e-9, 0.5, 0.5, 0.5, 0.5, 0.5});
    game.onUpdateVariantsClick();
    EXPECT_EQ(game.getCombination(), (Cards{10, 6, 6, 6, 6}));
}

TEST_F(RouletteGameTest, ASpinPaysTheMultipleOfItsShapeAndFlagsThePayingSlots) {
    // winNums holds slot indices, not card values: {6, 2, 6, 6, 6} flags 0, 2, 3 and 4. A single
    // pair pays nothing.
    struct Case {
        Cards cards;
        double multiplier;
        std::vector<int> winNums;
    };
    const std::vector<Case> cases = {
        {{3, 3, 3, 3, 3}, 200, {0, 1, 2, 3, 4}},
        {{6, 2, 6, 6, 6}, 50, {0, 2, 3, 4}},
        {{7, 7, 7, 2, 2}, 25, {0, 1, 2, 3, 4}},
        {{2, 7, 2, 7, 7}, 25, {0, 1, 2, 3, 4}},
        {{7, 7, 7, 2, 3}, 10, {0, 1, 2}},
        {{1, 10, 5, 10, 10}, 10, {1, 3, 4}},
        {{4, 9, 4, 9, 1}, 5, {0, 1, 2, 3}},
        {{8, 1, 1, 5, 8}, 5, {0, 1, 2, 4}},
        {{4, 4, 1, 2, 3}, 0, {}},
        {{1, 2, 3, 4, 10}, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.cards));
        // A new wallet for each row keeps one row's prize from changing the next row's bid.
        MoneyCounter wallet;
        wallet.addMoney(1000);
        scriptCards(c.cards);
        RouletteGame game(wallet, random);
        EventLog events;
        events.watch(game, ALL_EVENTS);
        game.onBidClick(10);
        // Ten percent of the shown balance: 1000 is shown as 1000.49, which gives 100.049.
        const double bid = game.getBid();
        EXPECT_DOUBLE_EQ(bid, 100.049);
        game.onPlayClick();
        EXPECT_EQ(events.take(), (Events{"bidChanged", "startPlay"}));
        EXPECT_DOUBLE_EQ(wallet.getExactMoney(), 1000 - bid);
        // The prize is settled when the spin starts, but the balance receives it only in
        // onCompleteSwitch.
        EXPECT_DOUBLE_EQ(game.getPrize(), bid * c.multiplier);
        EXPECT_EQ(game.isWinCombination(), c.multiplier > 0);
        if (c.multiplier > 0) {
            EXPECT_EQ(game.getWinNums(), c.winNums);
        }

        game.onCompleteSwitch();
        EXPECT_EQ(events.take(), (Events{c.multiplier > 0 ? "win" : "fail", "finishPlay"}));
        EXPECT_DOUBLE_EQ(wallet.getExactMoney(), 1000 - bid + bid * c.multiplier);
    }
}

TEST_F(RouletteGameTest, OneUpdateInSixForcesAPayingCombination) {
    // Traced through the rule: 0.08 gives 0.48, nearest 0; 1/12 gives 0.5, which rounds up to 1;
    // 0.24 gives 1.44, nearest 1; 0.25 gives 1.5, which rounds to 2. The range is 2/12 wide, hence
    // one in six.
    struct Case {
        double r;
        bool forced;
    };
    // Forced when nearest(6 r) is 1, that is for r in [1/12, 3/12).
    for (const Case& c : std::vector<Case>{{0.08, false}, {1.0 / 12, true}, {0.24, true}, {0.25, false}}) {
        SCOPED_TRACE(c.r);
        auto game = makeGame({1, 1, 1, 1, 1});
        // Runs of consecutive cards do not pay, so a forced update passes over both 1 to 5 and 6
        // to 10.
        scriptCards({1, 2, 3, 4, 5});
        random.script({c.r});
        // A forced update draws again until the cards pay: one more loser, then two pairs.
        scriptCards({6, 7, 8, 9, 10});
        scriptCards({2, 2, 5, 5, 9});
        log.take();
        game->onUpdateVariantsClick();
        EXPECT_EQ(game->getCombination(), c.forced ? (Cards{2, 2, 5, 5, 9}) : (Cards{1, 2, 3, 4, 5}));
        // Without forcing, the two spare draws, ten numbers, stay unread; they have to be drained
        // before the next row, which uses the same source.
        EXPECT_EQ(random.left(), c.forced ? 0u : 10u);
        EXPECT_EQ(log.take(), Events{"playReady"});
        EXPECT_TRUE(game->isPlayReady());
        while (random.left()) random.next();
    }
}

TEST_F(RouletteGameTest, VariantsFollowTheCopyAndDrawRules) {
    auto game = makeGame({3, 6, 8, 1, 10});
    random.script({
        0.7, 0.9, rForCard(4),  // slot 0: its card second; a fresh 4 first
        0.1, 0.2, 0.1, 0.1,     // slot 1: its card first; then a copy from slot 0, place 0
        0.0,                    // slot 2: its card first
        0.2, 0.9, 0.5, 0.3, 0,  // place 1 copies: slot 4 is still empty, so slot 1, place 0
        0.95, rForCard(9),      // place 2: a fresh 9
    });
    // Zero left over shows that the rules consumed the script as laid out. Slots 3 and 4 draw
    // beyond it, so their lists are not compared.
    auto variants = game->getVariants();
    EXPECT_EQ(random.left(), 0u);
    EXPECT_EQ(variants[0], (std::vector<int>{4, 3}));
    EXPECT_EQ(variants[1], (std::vector<int>{6, 4}));
    EXPECT_EQ(variants[2], (std::vector<int>{8, 6, 9}));
}

TEST_F(RouletteGameTest, VariantListsHoldTwoTwoThreeThreeThreeCandidatesWithTheTrueCard) {
    auto game = makeGame({5, 5, 5, 5, 5});
    for (int round = 0; round < 500; ++round) {
        game->onUpdateVariantsClick();
        const auto variants = game->getVariants();
        const auto& cards = game->getCombination();
        for (int slot = 0; slot < RouletteGame::NUM_SLOTS; ++slot) {
            const auto& list = variants[slot];
            ASSERT_EQ(list.size(), slot < 2 ? 2u : 3u);
            ASSERT_NE(std::find(list.begin(), list.end(), cards[slot]), list.end()) << "round " << round;
            for (int card : list) ASSERT_TRUE(card >= 1 && card <= 10);
        }
    }
}

TEST_F(RouletteGameTest, EachSpinNeedsAnUpdateExceptTheFirstAndNothingActsDuringASpin) {
    money.addMoney(1000);
    auto game = makeGame({7, 7, 7, 2, 2});
    EXPECT_TRUE(game->isPlayReady());
    game->onBidClick(50);
    game->onPlayClick();
    ASSERT_TRUE(game->isStarted());
    // Drops bidChanged and startPlay, so the log can be checked for silence during the spin.
    log.take();

    // Spinning: bids, updates and spins are ignored.
    const double bid = game->getBid(), prize = game->getPrize();
    game->onBidClick(100);
    game->onUpdateVariantsClick();
    game->onPlayClick();
    EXPECT_TRUE(log.all().empty());
    EXPECT_EQ(game->getBid(), bid);
    EXPECT_EQ(game->getCombination(), (Cards{7, 7, 7, 2, 2}));

    // The reels stop: paid once, however often the screen reports it.
    const double before = money.getExactMoney();
    game->onCompleteSwitch();
    game->onCompleteSwitch();
    EXPECT_EQ(log.take(), (Events{"win", "finishPlay"}));
    EXPECT_DOUBLE_EQ(money.getExactMoney(), before + prize);

    // Finished: a spin waits for an update; the bid may change.
    game->onPlayClick();
    EXPECT_FALSE(game->isStarted());
    game->onBidClick(10);
    scriptUpdate({1, 2, 3, 4, 9});
    game->onUpdateVariantsClick();
    game->onPlayClick();
    EXPECT_EQ(log.take(), (Events{"bidChanged", "playReady", "startPlay"}));
    game->onCompleteSwitch();
    EXPECT_EQ(log.take(), (Events{"fail", "finishPlay"}));
    EXPECT_EQ(game->getPrize(), 0);
}

TEST_F(RouletteGameTest, ASpinTheBalanceCannotPayIsIgnored) {
    auto game = makeGame({4, 4, 4, 4, 4});
    money.addMoney(9);  // shown as 9.49: a tenth of it is below 1
    game->onBidClick(10);
    EXPECT_DOUBLE_EQ(game->getBid(), 0.949);
    game->onPlayClick();
    EXPECT_EQ(money.getExactMoney(), 9);
    EXPECT_TRUE(game->isPlayReady());

    // A bid set before the balance fell is refused by the payment.
    game->onBidClick(100);
    EXPECT_DOUBLE_EQ(game->getBid(), 9.49);
    // Takes 5 out of the balance, leaving 4 against a bid of 9.49.
    ASSERT_TRUE(money.getMoney(5));
    game->onPlayClick();
    EXPECT_FALSE(game->isStarted());
    EXPECT_TRUE(game->isPlayReady());
    EXPECT_EQ(money.getExactMoney(), 4);

    // The whole shown balance as the bid leaves nothing.
    game->onBidClick(100);
    game->onPlayClick();
    EXPECT_TRUE(game->isStarted());
    // The bid is 4.49, more than the exact 4, yet it is accepted and the balance stops at 0, not
    // -0.49.
    EXPECT_EQ(money.getExactMoney(), 0);
    EXPECT_EQ(log.count("startPlay"), 1u);
}

TEST_F(RouletteGameTest, APrizeWonDuringAProfitBoostIsMultipliedInTheBalanceOnly) {
    money.addMoney(1000);
    auto game = makeGame({4, 9, 4, 9, 1});
    game->onBidClick(10);
    const double bid = game->getBid();
    game->onPlayClick();
    // Set after the bid is paid and before the payout, where it takes effect: two pairs give a
    // prize of 5 * 100.049 = 500.245, and the balance receives 2501.225.
    Modificators::getInstance().changeProfitMultiplier(5);
    game->onCompleteSwitch();
    // The screen shows five times the bid; the balance receives five times that.
    EXPECT_DOUBLE_EQ(game->getPrize(), 5 * bid);
    EXPECT_DOUBLE_EQ(money.getExactMoney(), 1000 - bid + 25 * bid);
}

TEST_F(RouletteGameTest, OnlyTheUnlockPersistsAndADamagedArrayLeavesTheRouletteLocked) {
    auto game = makeGame({1, 2, 3, 4, 5});
    EXPECT_EQ(game->getDataArrayKey(), "rouletteGameKey");
    EXPECT_EQ(game->getDataArray(), DataArray{0.0});
    game->unlock();
    EXPECT_EQ(log.take(), Events{"unlock"});
    EXPECT_EQ(game->getDataArray(), DataArray{1.0});

    // A stored number 1 unlocks; 0, NaN, the flag true, and an empty or absent array leave the
    // roulette locked.
    struct Case {
        const char* what;
        std::optional<DataArray> array;
        bool unlocked;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const std::vector<Case> cases = {
        {"bought", DataArray{1.0}, true},        {"not bought", DataArray{0.0}, false},
        {"none", std::nullopt, false},           {"empty", DataArray{}, false},
        {"not-a-number", DataArray{nan}, false}, {"a flag", DataArray{true}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RouletteGame loaded(money, random);
        EventLog events;
        events.watch(loaded, ALL_EVENTS);
        // Null stands for no saved array. Loading raises no event, even when it unlocks.
        loaded.setDataArray(c.array ? &*c.array : nullptr);
        EXPECT_EQ(loaded.isUnlock(), c.unlocked);
        EXPECT_TRUE(events.all().empty());
        EXPECT_EQ(loaded.getBid(), 0);
        EXPECT_TRUE(loaded.isPlayReady());
    }
}
