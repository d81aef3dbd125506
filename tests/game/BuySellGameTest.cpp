/*
 * Drives BuySellGame, where a rate moves once a second and gold is bought and sold at it.
 * ScriptedRandom supplies the random numbers and runFor moves the clock, so rates can be worked
 * out by hand. A step uses one number, and another each time the rate lands below the floor of 20.
 * EventLog records which events were sent and in what order, and taking its contents empties it
 * for the next check.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "EconomyFixture.h"
#include "EventLog.h"
#include "ScriptedRandom.h"
#include "game/gameDisplay/buySellPanel/BuySellGame.h"

using namespace tallyhaven;
using tallyhaven::testing::EventLog;
using tallyhaven::testing::ScriptedRandom;

namespace {

using Events = std::vector<std::string>;

// While holding, this r changes the rate by a factor of 1 (to the last bits of a double).
const double STEADY_WHILE_HOLDING = 0.9 / 1.9;

// The game under test starts at a rate of 20 with nothing held. A listener notes the time and rate
// at each rateChanged event, giving the tests an independent history to compare with getRates().
class BuySellGameTest : public tallyhaven::testing::EconomyFixture {
  protected:
    void SetUp() override {
        EconomyFixture::SetUp();
        game = std::make_unique<BuySellGame>(1, money, 20, scheduler, random);
        log.watch(*game, {BuySellGame::RATE_CHANGED, BuySellGame::ITEMS_CHANGED, BuySellGame::ITEMS_SOLD,
                          BuySellGame::TIME_FOR_SELL_CHANGED, BuySellGame::ALL_CHANGED});
        rateSub = game->addEventListener(BuySellGame::RATE_CHANGED, [this] {
            stepTimes.push_back(clock.now());
            seenRates.push_back(game->getCurRate());
        });
    }
    void TearDown() override {
        // The game was built on the fixture's money and scheduler, so it is destroyed before the
        // fixture tears down.
        game.reset();
        EconomyFixture::TearDown();
    }

    // One rate step with these random numbers.
    void step(std::initializer_list<double> r) {
        // List more than one number when the step is expected to fall below the floor, as each
        // retry draws again.
        random.script(r);
        runFor(1000);
    }
    void buyFor(double balance) {
        money.addMoney(balance);
        game->onBuyTouch();
    }

    ScriptedRandom random;
    std::unique_ptr<BuySellGame> game;
    EventLog log;
    std::vector<double> stepTimes, seenRates;
    engine::Subscription rateSub;
};

}  // namespace

TEST_F(BuySellGameTest, TheRateStepsEverySecondDownWhileEmptyUpWhileHoldingNeverEndingBelowTheFloor) {
    random.script({0.9});
    runFor(999);
    EXPECT_TRUE(log.all().empty());
    runFor(1);
    // Empty: factor 1 + (1.9 r - 1) x 0.3.
    EXPECT_DOUBLE_EQ(game->getCurRate(), 20 * (1 + 0.71 * 0.3));
    EXPECT_EQ(log.take(), Events{"rateChanged"});

    // Below the floor: from the floor again with a step of the holding kind, until it holds.
    step({0.0, 0.2, 0.9});
    EXPECT_EQ(random.left(), 0u);
    EXPECT_DOUBLE_EQ(game->getCurRate(), 20 * (1 + 0.81 * 0.3));

    // Holding: factor 1 + (1.9 r - 0.9) x 0.3, and one second less to sell.
    buyFor(100);
    // At 24.86 a balance of 100 pays for four whole pieces.
    ASSERT_EQ(game->getNumItems(), 4);
    log.take();
    const double bought = game->getCurRate();
    step({0.9});
    EXPECT_DOUBLE_EQ(game->getCurRate(), bought * (1 + 0.81 * 0.3));
    EXPECT_EQ(game->getTimeForSell(), 49);
    EXPECT_EQ(log.take(), (Events{"timeForSellChanged", "rateChanged"}));
    EXPECT_EQ(stepTimes.size(), 3u);
    EXPECT_EQ(game->getRates(), (std::deque<double>(seenRates.begin(), seenRates.end())));
}

TEST_F(BuySellGameTest, APurchaseTakesTheWholePiecesTheShownBalancePaysFor) {
    struct Case {
        double balance, pieces, left;
    };
    // Shown balances of 100.49, 19.49, 60.49 and 0.49 at a rate of 20.
    for (const Case& c : std::vector<Case>{{100, 5, 0}, {19, 0, 19}, {59.6, 3, 0}, {0, 0, 0}}) {
        SCOPED_TRACE(c.balance);
        // Each case has its own wallet and game, so nothing carries over between them.
        MoneyCounter wallet;
        wallet.addMoney(c.balance);
        BuySellGame gold(1, wallet, 20, scheduler, random);
        EventLog events;
        events.watch(gold, {BuySellGame::ITEMS_CHANGED, BuySellGame::TIME_FOR_SELL_CHANGED});
        gold.onBuyTouch();
        EXPECT_EQ(gold.getNumItems(), c.pieces);
        // A balance of 59.6 is shown as 60.49 and pays for three pieces at 20. That is 0.4 more
        // than the wallet holds, yet it must end at 0 and not below.
        EXPECT_NEAR(wallet.getExactMoney(), c.left, 1e-9);
        EXPECT_EQ(events.take(), c.pieces ? (Events{"timeForSellChanged", "itemsChanged"}) : Events{});
        if (c.pieces) {
            EXPECT_EQ(gold.getBuyRate(), 20);
            EXPECT_EQ(gold.getSpentMoney(), 20 * c.pieces);
            EXPECT_EQ(gold.getTimeForSell(), 50);
        }
    }
    // Balances past 2^53 where the whole count times the rate rounds above the balance: the
    // purchase still goes through, for no more than the balance.
    for (double balance : {9.87654e27, 7e30}) {
        SCOPED_TRACE(balance);
        MoneyCounter wallet;
        wallet.addMoney(balance);
        BuySellGame gold(1, wallet, 20, scheduler, random);
        gold.onBuyTouch();
        EXPECT_GT(gold.getNumItems(), 0);
        EXPECT_LE(gold.getSpentMoney(), balance);
        EXPECT_GE(wallet.getExactMoney(), 0);
    }
    // At a rate that does not divide the balance, the rest stays in the wallet.
    step({0.9});
    buyFor(100);
    EXPECT_EQ(game->getNumItems(), 4);
    // The rate is 24.26 after the step, so four pieces cost 97.04 and 2.96 stays.
    EXPECT_NEAR(money.getExactMoney(), 100 - 4 * 24.26, 1e-9);
    // Holding: a second purchase is ignored.
    log.take();
    buyFor(1000);
    EXPECT_EQ(game->getNumItems(), 4);
    EXPECT_TRUE(log.all().empty());
}

// A sale with nothing held does nothing, not even the sound. A real one pays pieces x rate x
// profit multiplier, while the remembered gain compares the rates alone.
TEST_F(BuySellGameTest, ASalePaysTheCurrentRateAndRemembersItsGain) {
    game->onSellTouch();
    EXPECT_TRUE(log.all().empty());
    EXPECT_EQ(cashSounds(), 0u);

    buyFor(100);
    step({1 - 1e-12});  // the rate rises by 30 %
    log.take();
    Modificators::getInstance().changeProfitMultiplier(2);
    game->onSellTouch();
    EXPECT_EQ(log.take(), (Events{"itemsChanged", "itemsSold"}));
    // Five pieces at 26, doubled by the modifier, make 260. The purchase had emptied the wallet.
    EXPECT_NEAR(money.getExactMoney(), 2 * 5 * 26, 1e-9);
    EXPECT_NEAR(game->getSoldMultiplier(), 1.3, 1e-12);
    EXPECT_EQ(cashSounds(), 1u);
    EXPECT_EQ(game->getNumItems(), 0);
    // The buy rate keeps its value after the sale, whereas the spent money returns to 0.
    EXPECT_EQ(game->getBuyRate(), 20);
    EXPECT_EQ(game->getSpentMoney(), 0);
}

TEST_F(BuySellGameTest, GoldNotSoldInFiftyStepsIsSoldAtTheFiftiethRateBeforeTheFloorLiftsIt) {
    buyFor(100);
    // Rising to 20.3 first keeps the 48 steady steps clear of the floor, where a rounding error
    // could trigger a retry and use up an extra number.
    random.script({0.5});                     // up to 20.3
    random.script(STEADY_WHILE_HOLDING, 48);  // and there
    runFor(49'000);
    EXPECT_EQ(game->getNumItems(), 5);
    EXPECT_EQ(game->getTimeForSell(), 1);
    EXPECT_EQ(log.count("itemsSold"), 0u);

    const double held = game->getCurRate();
    // The sale happens at 20.3 x 0.73 = 14.82, before the retry from 20 with 0.9 lifts the rate to
    // 24.86.
    step({0.0, 0.9});  // the 50th step falls to 73 %, below the floor; then the floor
    EXPECT_EQ(game->getNumItems(), 0);
    EXPECT_EQ(log.count("itemsSold"), 1u);
    // One event from the purchase, which sets the time to 50, and one from each of the 50 steps.
    EXPECT_EQ(log.count("timeForSellChanged"), 51u);
    EXPECT_NEAR(money.getExactMoney(), 5 * held * 0.73, 1e-9);
    EXPECT_LT(held * 0.73, 20);
    EXPECT_NEAR(game->getSoldMultiplier(), held * 0.73 / 20, 1e-12);
    EXPECT_GE(game->getCurRate(), 20);

    // Nothing held: the time to sell keeps its last value and no longer counts.
    step({0.9});
    EXPECT_EQ(log.count("timeForSellChanged"), 51u);
}

// Checks the millisecond before and the moment of each step, so a wrong interval shows at once.
// The holding makes the steps visible in the time to sell: 50 - 11 = 39.
TEST_F(BuySellGameTest, ASkipRunsElevenStepsEightyMillisecondsApartThenASecondAgain) {
    buyFor(100);
    game->onSkipTouch();
    for (std::size_t i = 1; i <= 11; ++i) {
        runFor(79);
        EXPECT_EQ(stepTimes.size(), i - 1);
        runFor(1);
        EXPECT_EQ(stepTimes.size(), i);
        if (i == 3) game->onSkipTouch();  // ignored during the run
    }
    EXPECT_EQ(game->getTimeForSell(), 39);
    EXPECT_FALSE(game->isSkipMode());

    // The normal one-second interval is counted from the eleventh step of the skip.
    runFor(999);
    EXPECT_EQ(stepTimes.size(), 11u);
    runFor(1);
    EXPECT_EQ(stepTimes.size(), 12u);
    EXPECT_EQ(game->getTimeForSell(), 38);
}

TEST_F(BuySellGameTest, TheHistoryKeepsTheLatestSeventeenRates) {
    runFor(20'000);
    ASSERT_EQ(seenRates.size(), 20u);
    // Of the 20 steps the first three have dropped out, and the order stays oldest first.
    EXPECT_EQ(game->getRates(), (std::deque<double>(seenRates.end() - 17, seenRates.end())));
    for (double rate : seenRates) EXPECT_GE(rate, 20);
}

TEST_F(BuySellGameTest, AHoldingSurvivesARestartAndADamagedArrayLeavesTheStartValues) {
    buyFor(100);
    step({0.9});
    EXPECT_EQ(game->getDataArrayKey(), "buySellGameData1");
    const DataArray saved = game->getDataArray();
    // The array holds the current rate, the number of pieces and the rate paid for them.
    EXPECT_EQ(saved, (DataArray{game->getCurRate(), 5.0, 20.0}));

    BuySellGame loaded(1, money, 20, scheduler, random);
    EventLog events;
    events.watch(loaded, {BuySellGame::ALL_CHANGED});
    loaded.setDataArray(&saved);
    EXPECT_EQ(events.take(), Events{"allChanged"});
    EXPECT_EQ(loaded.getDataArray(), saved);
    // The time to sell isn't part of the array: the saved game stood at 49, yet the loaded one
    // starts again from 50. The rate history isn't kept either.
    EXPECT_EQ(loaded.getTimeForSell(), 50);
    EXPECT_TRUE(loaded.getRates().empty());

    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* what;
        std::optional<DataArray> array;
    };
    // Mostly one bad value among sound ones. A price of 0 is valid with no pieces, as in the start
    // values, but not while pieces are held.
    const std::vector<Case> damaged = {
        {"none", std::nullopt},
        {"short", DataArray{25.0, 5.0}},
        {"rate not-a-number", DataArray{nan, 5.0, 20.0}},
        {"rate infinite", DataArray{inf, 0.0, 0.0}},
        {"rate zero", DataArray{0.0, 0.0, 0.0}},
        {"pieces negative", DataArray{25.0, -3.0, 20.0}},
        {"pieces broken", DataArray{25.0, 2.5, 20.0}},
        {"pieces not-a-number", DataArray{25.0, nan, 20.0}},
        {"held at no price", DataArray{25.0, 5.0, 0.0}},
        {"price negative", DataArray{25.0, 0.0, -1.0}},
        {"a flag", DataArray{25.0, true, 20.0}},
    };
    for (const Case& c : damaged) {
        SCOPED_TRACE(c.what);
        BuySellGame gold(1, money, 20, scheduler, random);
        EventLog goldEvents;
        goldEvents.watch(gold, {BuySellGame::ALL_CHANGED});
        gold.setDataArray(c.array ? &*c.array : nullptr);
        // One bad value rejects the whole array: even a sound rate of 25 isn't taken over, and no
        // event is sent.
        EXPECT_EQ(gold.getDataArray(), (DataArray{20.0, 0.0, 0.0}));
        EXPECT_TRUE(goldEvents.all().empty());
    }
}
