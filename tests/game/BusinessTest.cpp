/*
 * Plays one Business at a time through taps, purchases, manager ticks and loaded arrays, and
 * checks both its numbers and the events it announces. Money, stars, points, the clock and the
 * scheduler belong to the fixture, so a test moves time and balances itself and reads the effects
 * there. An EventLog gathers event names in order, and take() hands them over and empties it, so
 * each comparison covers only what happened since the last one. Many cases start from load(),
 * which edits the business's own saved array and passes it back through setDataArray.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "EconomyFixture.h"
#include "EventLog.h"

using namespace tallyhaven;
using tallyhaven::testing::EventLog;

namespace {

using Events = std::vector<std::string>;

// The array behind a list at namespace scope lives as long as the program, so the tests can pass
// it on freely.
const std::initializer_list<std::string> ALL_EVENTS = {
    Business::ALL_CHANGED,
    Business::EXP_CHANGED,
    Business::PERCENT_CHANGED,
    Business::FILL_SPEED_CHANGED,
    Business::FILL_SPEED_PLUS_50_PERCENTS,
    Business::PROFIT_CHANGED,
    Business::LEVEL_CHANGED,
    Business::UPGRADE,
    Business::UPGRADE_POINTS_CHANGED,
    Business::UPGRADE_AVAILABLE_CHANGED,
    Business::UNLOCK_AVAILABLE_CHANGED,
    Business::MANAGER_AVAILABLE_CHANGED,
    Business::OFFLINE_MANAGER_AVAILABLE_CHANGED,
    Business::UNLOCK,
    Business::MANAGER_UNLOCK,
    Business::OFFLINE_MANAGER_UNLOCK,
    Business::OFFLINE_PROFIT_CHANGED,
    Business::U_INCREASE_PROFIT_CHANGED,
    Business::U_DECREASE_TIME_CHANGED,
    Business::U_INCREASE_OFFLINE_PROFIT_CHANGED,
};

// Positions in the saved array, used directly as indices. The order must match the array that
// getDataArray builds, and an entry added in the middle shifts every one after it.
enum Slot {
    UNLOCKED,
    MANAGER,
    LEVEL,
    PROFIT,
    COST,
    PERCENT,
    SPEED,
    POINTS,
    INC_PROFIT,
    DEC_TIME,
    EXP,
    NEED_EXP,
    EXP_CLICK,
    EXP_UPGRADE,
    TUTORIAL,
    OFFLINE,
    OFFLINE_PERCENT
};

class BusinessTest : public tallyhaven::testing::EconomyFixture {
  protected:
    // A business loaded from its own saved array with some values changed.
    void load(Business& b, std::initializer_list<std::pair<Slot, DataItem>> changes) {
        // Values not named in changes keep their present state. Flags must be given as bool and
        // numbers as double, since setDataArray refuses the other kind, and a refused array
        // changes nothing. A load can announce events, so tests that watch a log often empty it
        // afterwards.
        DataArray a = b.getDataArray();
        for (const auto& [slot, value] : changes) a[slot] = value;
        b.setDataArray(&a);
    }
};

}  // namespace

TEST_F(BusinessTest, ConstructionDerivesManagerPricesAndTheLock) {
    auto first = makeGamburgers();
    EXPECT_TRUE(first->isUnlock());
    EXPECT_EQ(first->getManagerCost(), 100);
    // The offline manager costs 5000 times the manager: 100 × 5000 here.
    EXPECT_EQ(first->getOfflineManagerCost(), 500000);
    auto studio = makeBusiness(28440, 2860, 1.77, 36870000, 3, 2);
    EXPECT_FALSE(studio->isUnlock());
    // Where there is an unlock price, the manager costs 13 times as much: 36870000 × 13 =
    // 479310000, and × 5000 gives the offline price.
    EXPECT_EQ(studio->getManagerCost(), 479310000);
    EXPECT_DOUBLE_EQ(studio->getOfflineManagerCost(), 2.39655e12);
    EXPECT_EQ(studio->getDataArrayKey(), "businessDataArray2");
    EXPECT_EQ(studio->getDescription(), "");
    EXPECT_EQ(studio->getManagerRes(), nullptr);
}

TEST_F(BusinessTest, TapsFillPayAndLevelUpExperience) {
    auto b = makeGamburgers();
    EventLog log;
    log.watch(*b, ALL_EVENTS);

    b->onTouch();
    // A tap fills half the fill speed, 20 / 2 = 10 percent, and gives 2 experience and 2 points.
    EXPECT_EQ(b->getFillPercent(), 10);
    EXPECT_EQ(b->getCurrentExp(), 2);
    EXPECT_EQ(b->getLastExpAdded(), 2);
    EXPECT_EQ(points.getPointsInfo(), 2);
    EXPECT_EQ(log.take(), (Events{"expChanged", "percentChanged"}));

    for (int i = 2; i <= 10; ++i) b->onTouch();
    EXPECT_EQ(money.getExactMoney(), 2);
    EXPECT_EQ(b->getFillPercent(), 0);

    // These taps stop at 248 experience, one tap short of the 250 needed, with 4 taps of 10
    // percent in the open line.
    for (int i = 11; i <= 124; ++i) b->onTouch();
    EXPECT_EQ(stars.getStarsInfo(), 0);
    EXPECT_EQ(b->getFillPercent(), 40);
    log.take();

    b->onTouch();  // the 125th: 250 experience exactly
    EXPECT_EQ(stars.getStarsInfo(), 1);
    EXPECT_EQ(b->getUpgradePoints(), 1);
    // An experience level makes the line a tenth faster, from 20 to 22, and adds a star and an
    // upgrade point.
    EXPECT_DOUBLE_EQ(b->getFillSpeed(), 22);
    EXPECT_EQ(b->getCurrentExp(), 0);
    EXPECT_EQ(b->getNeedExp(), 263);
    // The faster line already counts for this tap's fill.
    EXPECT_DOUBLE_EQ(b->getFillPercent(), 51);
    EXPECT_EQ(log.take(), (Events{"fillSpeedChanged", "upgradePointsChanged", "uIncreaseProfitChange",
                                  "uDecreaseTimeChange", "uIncreaseOfflineProfitChange",
                                  "fillSpeedPlus50Percents", "expChanged", "percentChanged"}));
    EXPECT_EQ(points.getPointsInfo(), 250);
}

TEST_F(BusinessTest, NeededExperienceGrowsByFivePercentRounded) {
    auto b = makeGamburgers();
    // Each rounded result is the base of the next: 250 × 1.05 = 262.5 gives 263, then 276.15 gives
    // 276, 289.8 gives 290 and 304.5 gives 305.
    const double needs[] = {263, 276, 290, 305};
    for (double need : needs) {
        // A surplus stays: a big addition levels up once only.
        load(*b, {{EXP, b->getNeedExp() - 1}});
        // The tap adds 2 to need - 1, which passes the limit by 1.
        b->onTouch();
        EXPECT_EQ(b->getNeedExp(), need);
        EXPECT_EQ(b->getCurrentExp(), 1);
    }
}

TEST_F(BusinessTest, AnOverfullLinePaysWholeLinesAndDiscardsTheRest) {
    auto b = makeGamburgers();
    for (int i = 0; i < 9; ++i) b->onTouch();
    Modificators::getInstance().changeClickMultiplier(2);
    b->onTouch();  // 90 % + 20 %
    EXPECT_EQ(money.getExactMoney(), 2);
    EXPECT_EQ(b->getFillPercent(), 0);
    // Nine taps of 2 and one doubled to 4: the click multiplier raises experience as well as fill.
    EXPECT_EQ(b->getCurrentExp(), 22);
}

TEST_F(BusinessTest, ManagerFillsByWallClockTimeAndALateTickPaysEveryLine) {
    auto b = makeGamburgers();
    money.addMoney(100);
    b->onManagerUnlockTouch();
    ASSERT_TRUE(b->isManagerUnlock());
    EXPECT_EQ(money.getExactMoney(), 0);

    runFor(1000);
    // With a manager, the fill speed of 20 is percent per second.
    EXPECT_NEAR(b->getFillPercent(), 20, 1e-9);

    // The application was away for 12.5 s: one tick, 250 % of a line, two profits.
    clock.advance(12500);
    scheduler.advance();
    // With the 20 percent already there the line reaches 270 percent; two whole lines pay 2 each
    // and the remaining 70 percent is dropped.
    EXPECT_EQ(money.getExactMoney(), 4);
    EXPECT_EQ(b->getFillPercent(), 0);

    // Five times 20 is 100 percent per second, so half a second fills half a line.
    Modificators::getInstance().changeSpeedMultiplier(5);
    runFor(500);
    EXPECT_NEAR(b->getFillPercent(), 50, 1e-9);
}

TEST_F(BusinessTest, TickPeriodFollowsTheFillTime) {
    // Lines of 6 s or less tick every 20 ms; slower lines about 300 times per line.
    struct Case {
        double fillSpeed, seconds;
        std::size_t ticks;
    } cases[] = {{20, 5, 250}, {100.0 / 6, 6, 300}, {8, 12.5, 300}, {1.77, 56.5, 300}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fillSpeed);
        // A profit of 1 makes the money count the finished lines, and the price of 1e30 keeps
        // upgrades out of reach.
        auto b = makeBusiness(1, 1e30, c.fillSpeed);
        load(*b, {{MANAGER, true}});
        b->start();
        EventLog log;
        log.watch(*b, {Business::PERCENT_CHANGED});
        // One extra millisecond lets the line finish when the fill time is not a whole number of
        // ticks.
        runFor(c.seconds * 1000 + 1);
        EXPECT_NEAR(static_cast<double>(log.all().size()), c.ticks, 1);
        EXPECT_EQ(money.getExactMoney(), 1);
        // Takes the profit back out, so the next case starts from an empty balance.
        money.getMoney(1);
    }
}

TEST_F(BusinessTest, LevelPricesAndProfitsFollowTheirCurves) {
    auto b = makeGamburgers();
    money.addMoney(2);
    b->onUpgradeTouch();
    EXPECT_NEAR(b->getUpgradeCost(), 3.946154, 1e-6);
    EXPECT_NEAR(b->getProfit(), 3.763704, 1e-6);
    money.addMoney(4);
    b->onUpgradeTouch();
    EXPECT_EQ(b->getLevel(), 3);
    EXPECT_NEAR(b->getUpgradeCost(), 7.505, 1e-6);
    EXPECT_NEAR(b->getProfit(), 6.833811, 1e-6);
    // The two purchases alone bring this experience, and the points below; no tap was made.
    EXPECT_EQ(b->getCurrentExp(), 30);
    EXPECT_EQ(points.getPointsInfo(), 20);

    // Price factor at the old level, profit factor at the new one; 0 where no sample is given.
    struct Step {
        int from;
        double price, profit;
    } steps[] = {{1, 1.973077, 1.881852}, {9, 0, 1.458571},    {10, 1.478571, 0},  {23, 0, 1.050408},
                 {24, 1.070408, 1.0225},  {25, 1.0775, 0},     {99, 0, 1.018},     {100, 1.07, 0},
                 {249, 0, 1.009},         {250, 1.055, 1.009}, {400, 1.055, 1.009}};
    // The samples sit on both sides of levels 10, 25, 100 and 250, where the curves change. At
    // level 10 the two factors differ: buying it from 9 multiplies the profit by 1.458571, while
    // buying on from it multiplies the price by 1.478571.
    for (const auto& s : steps) {
        SCOPED_TRACE(s.from);
        // With price and profit both at 1, the values after the purchase are the factors
        // themselves.
        load(*b, {{LEVEL, double(s.from)}, {COST, 1.0}, {PROFIT, 1.0}});
        money.addMoney(1);
        b->onUpgradeTouch();
        EXPECT_EQ(b->getLevel(), s.from + 1);
        if (s.price) {
            EXPECT_NEAR(b->getUpgradeCost(), s.price, 1e-6);
        }
        if (s.profit) {
            EXPECT_NEAR(b->getProfit(), s.profit, 1e-6);
        }
    }
}

TEST_F(BusinessTest, BuyingALevelAnnouncesInOrderAndRetestsTheNewPrice) {
    auto b = makeGamburgers();
    EventLog log;
    log.watch(*b, ALL_EVENTS);
    // With no money the touch is ignored without any event.
    b->onUpgradeTouch();
    EXPECT_TRUE(log.take().empty());
    EXPECT_EQ(b->getLevel(), 1);

    money.addMoney(2);
    // A balance equal to the price is enough.
    EXPECT_EQ(log.take(), Events{"upgradeAvailableChanged"});
    b->onUpgradeTouch();
    // Paying takes the balance below the old price (one flip); the new price, tested after the
    // purchase, is out of reach as well.
    EXPECT_EQ(log.take(),
              (Events{"upgradeAvailableChanged", "expChanged", "levelChanged", "upgrade", "profitChanged"}));
    EXPECT_FALSE(b->isUpgradeAvailable());
}

TEST_F(BusinessTest, DrainTimeOfTheSpeedBarFollowsTheLevel) {
    auto b = makeGamburgers();
    // A full bar of 100 points drains in 35 s below level 50, then in 50 s, 75 s from level 100
    // and 100 s from level 250.
    const double perSecond[] = {100.0 / 35, 100.0 / 50, 100.0 / 75, 100.0 / 100};
    const int levels[] = {49, 50, 100, 250};
    for (int i = 0; i < 4; ++i) {
        // Starts one level below with a free upgrade, so the purchase itself crosses the boundary.
        load(*b, {{LEVEL, double(levels[i] - 1)}, {COST, 0.0}});
        b->onUpgradeTouch();
        EXPECT_DOUBLE_EQ(b->getSpeedMultiplier().getDecreasePointsInSec(), perSecond[i]) << levels[i];
    }
    auto loaded = makeGamburgers();
    // Level 180 lies between 100 and 250. No purchase follows, so the load must set the drain time
    // by itself.
    load(*loaded, {{LEVEL, 180.0}});
    EXPECT_DOUBLE_EQ(loaded->getSpeedMultiplier().getDecreasePointsInSec(), 100.0 / 75);
}

TEST_F(BusinessTest, AffordabilityFlipsAreAnnouncedOnceEachInOrder) {
    auto b = makeGamburgers();
    EventLog log;
    log.watch(*b, ALL_EVENTS);
    money.addMoney(1);
    EXPECT_TRUE(log.take().empty());
    // Passes three prices at once: 2 for the upgrade, 100 for the manager and 500000 for the
    // offline manager.
    money.addMoney(500000);
    EXPECT_EQ(log.take(), (Events{"upgradeAvailableChanged", "managerAvailableChanged",
                                  "offlineManagerAvailableChanged"}));
    money.addMoney(5);
    EXPECT_TRUE(log.take().empty());

    // Paying 100 from 500006 leaves 499906, just under the offline manager's price, so that flip
    // comes before the unlock event.
    b->onManagerUnlockTouch();
    EXPECT_EQ(log.take(), (Events{"offlineManagerAvailableChanged", "managerUnlock", "uIncreaseProfitChange",
                                  "uDecreaseTimeChange"}));
    EXPECT_EQ(cashSounds(), 1u);
    // A hired manager is no longer tested.
    money.getMoney(money.getMoneyInfo());
    EXPECT_EQ(log.take(), Events{"upgradeAvailableChanged"});
    b->onManagerUnlockTouch();
    EXPECT_EQ(cashSounds(), 1u);
}

TEST_F(BusinessTest, LockedBusinessTestsOnlyItsUnlockAndIsUnlockedOnce) {
    auto pizza = makeBusiness(172, 110, 8, 30000, 2, 1);
    EventLog log;
    log.watch(*pizza, ALL_EVENTS);
    // Enough money for the unlock at 30000 and for an upgrade at 110, yet nothing is announced:
    // the two stars are missing, and a locked business does not test its upgrade.
    money.addMoney(40000);
    EXPECT_TRUE(log.take().empty());
    stars.addStars(2);
    EXPECT_EQ(log.take(), Events{"unlockAvailableChanged"});

    pizza->onUnlockTouch();
    EXPECT_TRUE(pizza->isUnlock());
    EXPECT_EQ(money.getExactMoney(), 10000);
    EXPECT_EQ(stars.getStarsInfo(), 0);
    EXPECT_EQ(log.take(), (Events{"unlockAvailableChanged", "unlock"}));

    // Unlocking again would pay for nothing.
    money.addMoney(30000);
    stars.addStars(2);
    // Drops whatever the new money announced, so the check below sees only the second unlock
    // touch.
    log.take();
    pizza->onUnlockTouch();
    EXPECT_EQ(money.getExactMoney(), 40000);
    EXPECT_EQ(stars.getStarsInfo(), 2);
    EXPECT_TRUE(log.take().empty());
}

TEST_F(BusinessTest, UpgradePointsBuyProfitTimeAndOfflineShare) {
    auto b = makeGamburgers();
    load(*b, {{POINTS, 40.0}});
    EventLog log;
    log.watch(*b, ALL_EVENTS);

    // The gain shrinks by 2.5 points with each purchase: 85, 82.5, then 80 percent.
    const double factors[] = {1.85, 1.825, 1.80};
    for (double f : factors) {
        const double before = b->getProfit();
        b->onIncreaseProfitTouch();
        EXPECT_DOUBLE_EQ(b->getProfit(), before * f);
    }
    // At 30 percent the gain has reached its floor: the purchase still goes through, but the
    // percentage falls no further.
    load(*b, {{INC_PROFIT, 30.0}});
    log.take();
    b->onIncreaseProfitTouch();
    EXPECT_EQ(b->getIncreaseProfitPercent(), 30);
    EXPECT_EQ(log.take(), (Events{"upgradePointsChanged", "uIncreaseProfitChange", "uDecreaseTimeChange",
                                  "uIncreaseOfflineProfitChange", "profitChanged"}));

    const double speed = b->getFillSpeed();
    b->onDecreaseTimeTouch();
    // Cutting the time by 55 percent means dividing the speed by 1 - 0.55 = 0.45. The next cut is
    // 2.5 points smaller, down to a floor of 25.
    EXPECT_DOUBLE_EQ(b->getFillSpeed(), speed / 0.45);
    EXPECT_EQ(b->getDecreaseTimePercent(), 52.5);
    load(*b, {{DEC_TIME, 25.0}});
    b->onDecreaseTimeTouch();
    EXPECT_EQ(b->getDecreaseTimePercent(), 25);

    b->onIncreaseOfflineProfitTouch();
    EXPECT_EQ(b->getOfflineProfitPercent(), 5);
    // Unlike the other two, the offline share has a ceiling: at 50 percent the touch spends no
    // point and announces nothing.
    load(*b, {{OFFLINE_PERCENT, 50.0}});
    const int pointsLeft = b->getUpgradePoints();
    log.take();
    b->onIncreaseOfflineProfitTouch();
    EXPECT_EQ(b->getUpgradePoints(), pointsLeft);
    EXPECT_TRUE(log.take().empty());
    // One sound for each purchase: four for profit, two for time and one for the offline share.
    // The refused touch makes none.
    EXPECT_EQ(cashSounds(), 7u);

    load(*b, {{POINTS, 0.0}});
    log.take();
    b->onIncreaseProfitTouch();
    b->onDecreaseTimeTouch();
    b->onIncreaseOfflineProfitTouch();
    EXPECT_TRUE(log.take().empty());
}

TEST_F(BusinessTest, OfflineManagerStartsTheShareAtFivePercent) {
    auto b = makeGamburgers();
    money.addMoney(500000);
    EventLog log;
    log.watch(*b, {Business::OFFLINE_MANAGER_UNLOCK, Business::U_INCREASE_OFFLINE_PROFIT_CHANGED});
    b->onOfflineManagerUnlockTouch();
    EXPECT_TRUE(b->isOfflineManagerUnlock());
    EXPECT_EQ(b->getOfflineProfitPercent(), 5);
    EXPECT_EQ(log.take(), (Events{"offlineManagerUnlock", "uIncreaseOfflineProfitChange"}));
    // Hiring the offline manager plays no cash sound, while hiring the ordinary one does.
    EXPECT_EQ(cashSounds(), 0u);
}

TEST_F(BusinessTest, MultipliersReachTheViewsOnlyWithAManager) {
    auto b = makeGamburgers();
    EventLog log;
    log.watch(*b, {Business::FILL_SPEED_CHANGED, Business::PROFIT_CHANGED});
    for (int i = 0; i < 30; ++i) b->onTouch();
    // Without a manager there is no steady income to report, and taps do not charge the speed bar.
    EXPECT_EQ(b->getAverageProfit(), 0);
    EXPECT_EQ(b->getSpeedMultiplier().getSpeedPoints(), 0);
    Modificators::getInstance().changeProfitMultiplier(5);
    EXPECT_TRUE(log.take().empty());

    load(*b, {{MANAGER, true}});
    Modificators::getInstance().changeSpeedMultiplier(5);
    EXPECT_EQ(log.take(), (Events{"profitChanged", "fillSpeedChanged"}));
    // profit 2 × 5 per line of 100 / (20 × 5) = 1 s
    EXPECT_DOUBLE_EQ(b->getFillTimeInSec(), 1);
    EXPECT_DOUBLE_EQ(b->getAverageProfit(), 10);

    // Seven taps charge the bar far enough for a multiplier of 2, which halves the fill time. Only
    // that one step is announced, not every tap.
    for (int i = 0; i < 7; ++i) b->onTouch();
    EXPECT_EQ(b->getSpeedMultiplier().getMultiplier(), 2);
    EXPECT_EQ(log.take(), (Events{"fillSpeedChanged", "profitChanged"}));
    EXPECT_DOUBLE_EQ(b->getFillTimeInSec(), 0.5);
}

TEST_F(BusinessTest, SavedArrayRoundTripsAndALoadRetestsAffordability) {
    auto b = makeGamburgers();
    money.addMoney(600000);
    b->onManagerUnlockTouch();
    b->onUpgradeTouch();
    b->onTouch();
    b->onTutorialShown();
    // Taken by value, so later changes to b do not reach it.
    const DataArray saved = b->getDataArray();
    ASSERT_EQ(saved.size(), Business::DATA_ARRAY_LENGTH);

    MoneyCounter poor;
    StarsCounter noStars;
    auto copy = std::make_unique<Business>(nullptr, 0, "gamburgers", nullptr, poor, noStars, 2, 2, 20, -1, 0,
                                           points, clock, scheduler);
    EventLog log;
    log.watch(*copy, ALL_EVENTS);
    // Makes the prices affordable before the load, so the check below shows that the loaded values
    // cause no new flip.
    poor.addMoney(600000);
    log.take();
    copy->setDataArray(&saved);
    EXPECT_EQ(copy->getDataArray(), saved);
    EXPECT_FALSE(copy->isNeedTutorial());
    // The loaded price is new to the business; a hired manager is no longer tested.
    EXPECT_EQ(log.take(), Events{"allChanged"});

    MoneyCounter some;
    auto fresh = std::make_unique<Business>(nullptr, 0, "gamburgers", nullptr, some, noStars, 2, 2, 20, -1, 0,
                                            points, clock, scheduler);
    log.watch(*fresh, ALL_EVENTS);
    // Enough for the starting price of 2, so the upgrade counts as available until the load raises
    // the price.
    some.addMoney(3);
    log.take();
    fresh->setDataArray(&saved);  // the loaded price of 3.95 is out of reach of 3.49
    EXPECT_EQ(log.take(), (Events{"upgradeAvailableChanged", "allChanged"}));

    // Loading does not start the manager; start() does.
    const double percent = copy->getFillPercent();
    runFor(500);
    EXPECT_EQ(copy->getFillPercent(), percent);
    copy->start();
    runFor(500);
    EXPECT_GT(copy->getFillPercent(), percent);
    // No array at all is accepted too; the call only has to return.
    copy->setDataArray(nullptr);
}

TEST_F(BusinessTest, DamagedSavedArraysLeaveTheBusinessAtItsStartValues) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Each entry spoils one value: not finite, below its range, above it, or of the wrong type,
    // such as a number for a flag. A fill of 100 percent is refused as well, because a full line
    // pays out and starts again.
    const std::vector<std::pair<Slot, DataItem>> damage[] = {
        {{PROFIT, nan}},    {{COST, inf}},       {{COST, -5.0}},    {{LEVEL, 0.0}},
        {{SPEED, 0.0}},     {{NEED_EXP, 0.0}},   {{UNLOCKED, 1.0}}, {{PROFIT, true}},
        {{PERCENT, 100.0}}, {{DEC_TIME, 100.0}}, {{POINTS, -1.0}},  {{OFFLINE_PERCENT, 75.0}},
        {{LEVEL, 3e9}},     {{EXP, nan}},
    };
    auto reference = makeGamburgers();
    const DataArray start = reference->getDataArray();
    for (const auto& changes : damage) {
        SCOPED_TRACE(changes.front().first);
        auto b = makeGamburgers();
        EventLog log;
        log.watch(*b, ALL_EVENTS);
        DataArray a = start;
        a[LEVEL] = 7.0;  // a good value beside the bad one is not taken either
        for (const auto& [slot, value] : changes) a[slot] = value;
        b->setDataArray(&a);
        EXPECT_EQ(b->getDataArray(), start);
        // A refused load is silent: not even allChanged is sent.
        EXPECT_TRUE(log.all().empty());
    }
    auto b = makeGamburgers();
    // One value short: the length has to match exactly.
    DataArray shortArray(start.begin(), start.end() - 1);
    b->setDataArray(&shortArray);
    EXPECT_EQ(b->getDataArray(), start);
}

// A level or point count near the integer limit wrapped to a negative number on the next level,
// was saved, and reset the business at the next load. Counts no play can reach are refused; one at
// the top stays there.
TEST_F(BusinessTest, CountsNeverWrapAroundAndUnreachableOnesAreRefused) {
    // The first value is the largest 32-bit signed integer, the last is one past the highest count
    // accepted. Both are refused, which leaves the starting level 1 and no points.
    for (double stored : {2147483647.0, 2147483000.0, Business::MAX_COUNT + 1.0}) {
        auto b = makeGamburgers();
        load(*b, {{LEVEL, stored}});
        EXPECT_EQ(b->getLevel(), 1) << stored;
        load(*b, {{POINTS, stored}});
        EXPECT_EQ(b->getUpgradePoints(), 0) << stored;
    }
    auto b = makeGamburgers();
    // The highest count itself is accepted. The upgrade is free, and 249 experience is one short
    // of a level, so both counts are pushed while already full.
    load(*b, {{LEVEL, double(Business::MAX_COUNT)},
              {POINTS, double(Business::MAX_COUNT)},
              {COST, 0.0},
              {EXP, 249.0}});
    ASSERT_EQ(b->getLevel(), Business::MAX_COUNT);
    b->onUpgradeTouch();
    b->onTouch();  // an experience level-up gives a point
    EXPECT_EQ(b->getLevel(), Business::MAX_COUNT);
    EXPECT_EQ(b->getUpgradePoints(), Business::MAX_COUNT);
    b->onIncreaseProfitTouch();
    // Spending works as usual from the top. The point earned at the limit was dropped, not kept in
    // reserve.
    EXPECT_EQ(b->getUpgradePoints(), Business::MAX_COUNT - 1);
}
