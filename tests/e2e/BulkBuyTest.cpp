#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "game/AppStrings.h"
#include "game/EventLog.h"
#include "game/GameDisplay.h"
#include "game/gameDisplay/MoneyCounter.h"
#include "game/gameDisplay/businessPanel/Business.h"
#include "game/gameDisplay/businessPanel/BusinessesPanel.h"
#include "game/saveSystem/Saver.h"
#include "support/FirstStart.h"
#include "support/GameHarness.h"

using namespace tallyhaven;
using tallyhaven::testing::GameHarness;

namespace {

// The whole store a save would write, less the record that holds the time of the save, as the
// text it is written as (a stored not-a-number is never equal to itself as a value).
std::string storeOf(GameHarness& h) {
    nlohmann::json store = h.game().getSaver().snapshot();
    auto& records = store["aSimpleData"];
    for (auto it = records.begin(); it != records.end();)
        it = (*it)[0] == "offlineProfitPanel" ? records.erase(it) : it + 1;
    return store.dump();
}

// The records in which two stores differ, by name, so a failure says what a bulk buy got wrong.
std::string differences(const std::string& textA, const std::string& textB) {
    const auto a = nlohmann::json::parse(textA);
    const auto b = nlohmann::json::parse(textB);
    std::string out;
    const auto& ra = a["aSimpleData"];
    const auto& rb = b["aSimpleData"];
    if (ra.size() != rb.size()) return "record counts differ";
    for (std::size_t i = 0; i < ra.size(); ++i)
        if (ra[i].dump() != rb[i].dump()) out += ra[i].dump() + "\n  vs " + rb[i].dump() + "\n";
    return out;
}

struct BulkBuy : ::testing::Test {
    std::unique_ptr<GameHarness> game;

    void SetUp() override { fresh(); }
    void TearDown() override {
        game.reset();
        AppStrings::setLang(AppStrings::RU);
    }
    void fresh() {
        game = std::make_unique<GameHarness>();
        tallyhaven::testing::getPastFirstStart(*game);
    }

    GameHarness& h() { return *game; }
    Business& business(int i) { return *h().game().getBusinessesPanel().getBusinesses().at(i); }
    MoneyCounter& money() { return h().game().getMoneyCounter(); }

    // The first business at `level`, `balance` left, saved: the store both ways start from.
    void prepare(int level, double balance) {
        money().addMoney(1e300);
        while (business(0).getLevel() < level) business(0).onUpgradeTouch();
        money().getMoney(money().getMoneyInfo());
        money().addMoney(balance);
        ASSERT_TRUE(h().game().getSaver().save());
    }
};

TEST_F(BulkBuy, ABulkPurchaseLeavesTheStoreOfAsManySinglePurchases) {
    struct Case {
        int level, count;
        double balance;
    } cases[] = {
        {1, 10, 1e6},      // the first levels, where the price factor falls fastest
        {20, 10, 1e9},     // across level 25, where both curves change
        {45, 10, 1e12},    // across level 50 and its speed bonus, and experience level-ups
        {1, 100, 1e15},    // across 25, 50 and 100
        {240, 100, 1e16},  // across 250
        {3, 0, 5000},      // Max: as many as the balance pays, the last one on the shown margin
        {60, 0, 3.3e8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "level " << c.level << " count " << c.count);
        fresh();
        prepare(c.level, c.balance);
        const int count = c.count ? c.count : business(0).getAffordableUpgrades(1'000'000);
        ASSERT_GT(count, 1);
        ASSERT_TRUE(business(0).isUpgradeAvailable(count));
        const double price = business(0).getUpgradeCost(count);
        tallyhaven::testing::EventLog log;
        log.watch(money(), {MoneyCounter::MONEY_CHANGED});
        business(0).onUpgradeTouch(count);
        EXPECT_EQ(log.all().size(), 1u);
        EXPECT_EQ(business(0).getLevel(), c.level + count);
        const std::string bulk = storeOf(h());
        const double bulkMoney = money().getExactMoney();

        h().killAndRestart();
        ASSERT_EQ(business(0).getLevel(), c.level);
        const double before = money().getExactMoney();
        for (int i = 0; i < count; ++i) {
            ASSERT_TRUE(business(0).isUpgradeAvailable());
            business(0).onUpgradeTouch();
        }
        if (c.count == 0) EXPECT_FALSE(business(0).isUpgradeAvailable()) << "Max left a level it could buy";
        const std::string singles = storeOf(h());
        EXPECT_EQ(singles, bulk) << differences(singles, bulk);
        EXPECT_EQ(money().getExactMoney(), bulkMoney);
        EXPECT_NEAR(before - bulkMoney, price, price * 1e-12 + 0.5);
    }
}

TEST_F(BulkBuy, APurchaseTheBalanceCannotPayForWhollyChangesNothing) {
    prepare(10, 0);
    const double price = business(0).getUpgradeCost(10);
    money().addMoney(price - 1);
    ASSERT_TRUE(business(0).isUpgradeAvailable());
    EXPECT_EQ(business(0).getAffordableUpgrades(10), 9);
    EXPECT_FALSE(business(0).isUpgradeAvailable(10));
    const std::string store = storeOf(h());
    tallyhaven::testing::EventLog log;
    log.watch(money(), {MoneyCounter::MONEY_CHANGED});
    log.watch(business(0), {Business::LEVEL_CHANGED, Business::EXP_CHANGED});
    business(0).onUpgradeTouch(10);
    EXPECT_TRUE(log.all().empty());
    EXPECT_EQ(storeOf(h()), store);
}

}  // namespace
