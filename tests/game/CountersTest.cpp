/*
 * Drives the money, star and point counters and the shared multipliers through gains, payments,
 * bad numbers and saved records, checking both the values and the announcements. An EventLog
 * subscribed to a counter collects the names of its events, and take() empties it, so an
 * expectation covers what happened since the previous take. Money gains are scaled by the
 * process-wide profit multiplier, which is why the fixture resets that object around each test.
 * Saved state goes from getData of one counter to setData of another.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "EventLog.h"
#include "game/gameDisplay/Modificators.h"
#include "game/gameDisplay/MoneyCounter.h"
#include "game/gameDisplay/PointsCounter.h"
#include "game/gameDisplay/StarsCounter.h"
#include "game/saveSystem/Data.h"
#include "game/saveSystem/DataValue.h"

using namespace tallyhaven;
using tallyhaven::testing::EventLog;

namespace {

// The reset before the test shields it from multipliers left by other suites, and the one after it
// keeps a multiplier changed here, such as profit x5, from leaking out.
class CountersTest : public ::testing::Test {
  protected:
    void SetUp() override { Modificators::resetInstance(); }
    void TearDown() override { Modificators::resetInstance(); }
};

// Builds a record with a single key and value, the shape the counters save, so that a test can put
// a value of its choice under the right name.
std::unique_ptr<Data> recordOf(const std::string& name, const std::string& key, DataValue value) {
    return std::make_unique<Data>(name, std::vector<std::string>{key},
                                  std::vector<DataValue>{std::move(value)});
}

}  // namespace

// Balance and price are compared as rounded numbers. 99.6 shows as 100, so a price of 100.49,
// which also rounds to 100, is paid, and 100.5, which rounds to 101, is refused. The exact balance
// is then floored at zero: 99.6 - 100.49 leaves 0, not -0.89.
TEST_F(CountersTest, PricesAreComparedWithTheShownBalanceAndItsMargin) {
    struct Case {
        double balance, price;
        bool paid;
        double after;
    } cases[] = {
        {99.6, 100.49, true, 0},  {99.6, 100.5, false, 99.6}, {2, 2.4, true, 0},  {2.5, 3.49, true, 0},
        {2.49, 2.5, false, 2.49}, {150, 100, true, 50},       {0, 0.49, true, 0}, {0, 0.5, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.balance << " pays " << c.price);
        MoneyCounter money;
        money.addMoney(c.balance);
        EventLog log;
        log.watch(money, {MoneyCounter::MONEY_CHANGED});
        EXPECT_EQ(money.getMoney(c.price), c.paid);
        EXPECT_NEAR(money.getExactMoney(), c.after, 1e-9);
        // A refused payment must stay silent as well as leave the balance alone.
        EXPECT_EQ(log.all().size(), c.paid ? 1u : 0u);
    }
    MoneyCounter money;
    money.addMoney(99.6);
    // The highest payable price is the rounded balance plus 0.49: 100 + 0.49.
    EXPECT_DOUBLE_EQ(money.getMoneyInfo(), 100.49);
}

TEST_F(CountersTest, IncomeIsMultipliedAndAlwaysAnnounced) {
    MoneyCounter money;
    EventLog log;
    log.watch(money, {MoneyCounter::MONEY_CHANGED});
    Modificators::getInstance().changeProfitMultiplier(5);
    money.addMoney(10);
    EXPECT_EQ(money.getExactMoney(), 50);
    // Even a gain of nothing is announced by the money counter, unlike the star and point
    // counters, so two calls give two events.
    money.addMoney(0);
    EXPECT_EQ(log.all().size(), 2u);
}

// NaN and infinity are ignored, because either would stick in the balance through all later sums.
// A negative gain is applied but stops at zero: 5 - 8 gives 0.
TEST_F(CountersTest, BadAmountsNeverCorruptTheBalance) {
    MoneyCounter money;
    money.addMoney(5);
    money.addMoney(std::nan(""));
    money.addMoney(std::numeric_limits<double>::infinity());
    EXPECT_EQ(money.getExactMoney(), 5);
    money.addMoney(-8);
    EXPECT_EQ(money.getExactMoney(), 0);
    // The first business's unlock price is -1: paying it must not give money.
    EXPECT_TRUE(money.getMoney(-1));
    EXPECT_EQ(money.getExactMoney(), 0);
    EXPECT_FALSE(money.getMoney(std::nan("")));
}

// Adding zero and a refused payment are silent here. The three star events belong to the gain of 2
// and the two accepted payments, of 2 and of -3; the negative price is accepted without raising
// the count.
TEST_F(CountersTest, StarsAndPointsAnnounceOnlyRealChanges) {
    StarsCounter stars;
    PointsCounter points;
    EventLog log;
    log.watch(stars, {StarsCounter::STARS_CHANGED});
    log.watch(points, {PointsCounter::POINTS_CHANGED});
    stars.addStars(0);
    points.addPoints(0);
    EXPECT_TRUE(log.take().empty());

    stars.addStars(2);
    EXPECT_FALSE(stars.getStars(3));
    EXPECT_EQ(stars.getStarsInfo(), 2);
    EXPECT_TRUE(stars.getStars(2));
    EXPECT_EQ(stars.getStarsInfo(), 0);
    EXPECT_TRUE(stars.getStars(-3));
    EXPECT_EQ(stars.getStarsInfo(), 0);
    EXPECT_EQ(log.take(), (std::vector<std::string>{"starsChanged", "starsChanged", "starsChanged"}));

    points.addPoints(2);
    points.addPoints(10);
    EXPECT_EQ(points.getPointsInfo(), 12);
    // This is the size of the latest gain, 10, not the total of 12.
    EXPECT_EQ(points.getLastAddedPoint(), 10);
    EXPECT_FALSE(points.getPoints(13));
    EXPECT_EQ(log.take().size(), 2u);

    stars.addStars(std::numeric_limits<int>::max());
    // The sum would overflow a signed int, so the count stays at the maximum instead of wrapping
    // to a negative number.
    stars.addStars(5);
    EXPECT_EQ(stars.getStarsInfo(), std::numeric_limits<int>::max());
}

TEST_F(CountersTest, RecordsRoundTripAndLoadingAnnouncesOnce) {
    MoneyCounter money;
    StarsCounter stars;
    PointsCounter points;
    money.addMoney(12.5);
    stars.addStars(3);
    points.addPoints(40);

    MoneyCounter money2;
    StarsCounter stars2;
    PointsCounter points2;
    EventLog log;
    log.watch(money2, {MoneyCounter::MONEY_CHANGED});
    log.watch(stars2, {StarsCounter::STARS_CHANGED});
    log.watch(points2, {PointsCounter::POINTS_CHANGED});
    // The record is a temporary that dies at the end of this statement, so setData has to copy
    // what it needs during the call.
    money2.setData(money.getData().get());
    stars2.setData(stars.getData().get());
    points2.setData(points.getData().get());
    EXPECT_EQ(money2.getExactMoney(), 12.5);
    EXPECT_EQ(stars2.getStarsInfo(), 3);
    EXPECT_EQ(points2.getPointsInfo(), 40);
    // Loading 40 points is not a gain, so the latest gain stays 0 although the total changed.
    EXPECT_EQ(points2.getLastAddedPoint(), 0);
    EXPECT_EQ(log.take(), (std::vector<std::string>{"moneyChanged", "starsChanged", "pointsChanged"}));

    money2.setData(nullptr);
    // A fractional count is cut, not rounded: 4.7 loads as 4.
    stars2.setData(recordOf("starsCounter", "stars", DataValue(4.7)).get());
    EXPECT_EQ(stars2.getStarsInfo(), 4);
    EXPECT_EQ(money.getData()->getName(), "moneyCounter");
    EXPECT_EQ(stars.getData()->getKeys(), std::vector<std::string>{"stars"});
}

// Each counter starts at 7, a value none of the records holds, so a record that was wrongly
// accepted, or that reset the counter to 0, shows up at once.
TEST_F(CountersTest, DamagedRecordsLeaveTheCountersAtTheirValues) {
    const DataValue damaged[] = {
        DataValue(std::nan("")),
        DataValue(-5.0),
        DataValue(std::numeric_limits<double>::infinity()),
        DataValue(true),
        DataValue(DataArray{1.0}),
        DataValue::fromJson("lots"),
        DataValue(1e12),  // more stars or points than a counter can hold; money takes it
    };
    for (const auto& value : damaged) {
        SCOPED_TRACE(value.toJson().dump());
        MoneyCounter money;
        StarsCounter stars;
        PointsCounter points;
        money.addMoney(7);
        stars.addStars(7);
        points.addPoints(7);
        stars.setData(recordOf("starsCounter", "stars", value).get());
        points.setData(recordOf("pointsCounter", "points", value).get());
        money.setData(recordOf("moneyCounter", "money", value).get());
        EXPECT_EQ(stars.getStarsInfo(), 7);
        EXPECT_EQ(points.getPointsInfo(), 7);
        EXPECT_TRUE(std::isfinite(money.getExactMoney()));
        EXPECT_GE(money.getExactMoney(), 0);
        // 1e12 fits a double but not an int, so money alone accepts it and is left out of this
        // check. NaN compares unequal to everything, so the NaN record is still checked.
        if (value.getNumber() != 1e12) {
            EXPECT_EQ(money.getExactMoney(), 7);
        }
    }
    // A record without its number at all.
    StarsCounter stars;
    stars.setData(std::make_unique<Data>("starsCounter").get());
    EXPECT_EQ(stars.getStarsInfo(), 0);
}

TEST_F(CountersTest, ModificatorsAreOneInstanceThatAnnouncesEveryChange) {
    Modificators& m = Modificators::getInstance();
    EXPECT_EQ(&m, &Modificators::getInstance());
    EventLog log;
    log.watch(m, {Modificators::LONG_TAP_CHANGED, Modificators::CLICK_MULTIPLIER_CHANGED,
                  Modificators::PROFIT_MULTIPLIER_CHANGED, Modificators::SPEED_MULTIPLIER_CHANGED});
    // 1 is already the start value, yet setting it is announced: the setters do not compare with
    // the old value.
    m.changeProfitMultiplier(1);
    m.changeClickMultiplier(5);
    m.changeSpeedMultiplier(5);
    m.changeLongTap(true);
    EXPECT_EQ(log.take(), (std::vector<std::string>{"profitMultiplierChanged", "clickMultiplierChanged",
                                                    "speedMultiplierChanged", "longTapChanged"}));
    EXPECT_EQ(m.getClickMultiplier(), 5);
    EXPECT_TRUE(m.isAvailableLongTap());

    // A new run starts from the start values, whatever ran before.
    Modificators::resetInstance();
    Modificators& fresh = Modificators::getInstance();
    EXPECT_EQ(fresh.getClickMultiplier(), 1);
    EXPECT_EQ(fresh.getProfitMultiplier(), 1);
    EXPECT_EQ(fresh.getSpeedMultiplier(), 1);
    EXPECT_FALSE(fresh.isAvailableLongTap());
}
