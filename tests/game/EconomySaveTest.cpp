/*
 * Runs the economy on a store in a temporary directory, saves it, and starts a second run on the
 * same store to see what comes back. A GameRun stands for one launch: it builds the counters and
 * two businesses, subscribes the log, registers everything with the saver and loads. The clock,
 * timers and directory belong to the fixture and carry over between runs. One test restarts from
 * an intact store, the other from one edited by hand.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "EconomyFixture.h"
#include "EventLog.h"
#include "game/saveSystem/Data.h"
#include "game/saveSystem/Saver.h"
#include "support/TempDir.h"

using namespace tallyhaven;
using tallyhaven::testing::EventLog;

namespace {

const std::string STORE = "tallyhaven70516";

// The businesses' record, as the catalogue keeps it: one array per business.
class BusinessesRecord : public IObjectWithData {
  public:
    // The pointers are not owned; the businesses must outlive this record's use by the saver.
    std::vector<Business*> aBusinesses;

    std::unique_ptr<IData> getData() override {
        auto data = std::make_unique<Data>("businessPanelData");
        for (Business* b : aBusinesses) data->putArray(b->getDataArrayKey(), b->getDataArray());
        return data;
    }
    // Without a record the businesses keep their start values. Otherwise each one looks up its
    // array by its own key, so the order of the list does not matter for loading.
    void setData(const IData* data) override {
        if (!data) return;
        for (Business* b : aBusinesses) b->setDataArray(data->getArray(b->getDataArrayKey()));
    }
    std::string getDataKey() const override { return "businessPanelData"; }
};

// One run of the economy on a store: the counters, two businesses and the saver, registered in the
// game's order and loaded.
struct GameRun {
    // The log is subscribed before load, so the announcements made while loading are counted. The
    // saver is the last member and is therefore destroyed first, before the objects registered
    // with it.
    GameRun(engine::ManualClock& clock, engine::TimerScheduler& scheduler, const std::filesystem::path& dir)
        : saver(dir, STORE) {
        gamburgers = std::make_unique<Business>(nullptr, 0, "gamburgers", nullptr, money, stars, 2, 2, 20, -1,
                                                0, points, clock, scheduler);
        pizza = std::make_unique<Business>(nullptr, 1, "pizza", nullptr, money, stars, 172, 110, 8, 30000, 2,
                                           points, clock, scheduler);
        record.aBusinesses = {gamburgers.get(), pizza.get()};
        for (auto* b : record.aBusinesses)
            log.watch(*b, {Business::UPGRADE_AVAILABLE_CHANGED, Business::MANAGER_AVAILABLE_CHANGED,
                           Business::OFFLINE_MANAGER_AVAILABLE_CHANGED, Business::UNLOCK_AVAILABLE_CHANGED,
                           Business::ALL_CHANGED});
        saver.addObjectWithData(money);
        saver.addObjectWithData(stars);
        saver.addObjectWithData(points);
        saver.addObjectWithData(record);
        saver.load();
    }

    MoneyCounter money;
    StarsCounter stars;
    PointsCounter points;
    std::unique_ptr<Business> gamburgers, pizza;
    BusinessesRecord record;
    EventLog log;
    Saver saver;
};

class EconomySaveTest : public tallyhaven::testing::EconomyFixture {
  protected:
    tallyhaven::testing::TempDir dir;
    // Calling this again after a save acts as a restart, since the directory is the same for the
    // whole test.
    std::unique_ptr<GameRun> start() { return std::make_unique<GameRun>(clock, scheduler, dir.path()); }
};

}  // namespace

// The first run lives in its own block, so it is destroyed before the second one opens the store.
// The arrays are copied out of it beforehand for the comparison.
TEST_F(EconomySaveTest, ARestartOnTheSameStoreResumesThePlayAndItsAffordability) {
    DataArray gamburgersSaved, pizzaSaved;
    {
        auto run = start();
        for (int i = 0; i < 125; ++i) run->gamburgers->onTouch();
        run->money.addMoney(200);
        run->gamburgers->onUpgradeTouch();
        run->gamburgers->onManagerUnlockTouch();
        run->gamburgers->start();
        runFor(10'000);
        ASSERT_TRUE(run->saver.save());
        gamburgersSaved = run->gamburgers->getDataArray();
        pizzaSaved = run->pizza->getDataArray();
        // Four records: money, stars, points and one for both businesses together.
        EXPECT_EQ(run->saver.getDataSaver().getAllData().size(), 4u);
    }
    // The multipliers live outside GameRun, so a restart has to reset them by hand, as a new
    // process would.
    Modificators::resetInstance();

    auto run = start();
    EXPECT_EQ(run->gamburgers->getDataArray(), gamburgersSaved);
    EXPECT_EQ(run->pizza->getDataArray(), pizzaSaved);
    EXPECT_EQ(run->stars.getStarsInfo(), 1);
    EXPECT_EQ(run->points.getPointsInfo(), 260);
    EXPECT_TRUE(run->gamburgers->isManagerUnlock());
    // One per loaded business. The check below reads parity: a flag that starts false and
    // announces each flip is true after an odd number of announcements.
    EXPECT_EQ(run->log.count("allChanged"), 2u);
    // What the load announced is what is true now: an unchanged balance announces nothing more.
    EXPECT_EQ(run->gamburgers->isUpgradeAvailable(), run->log.count("upgradeAvailableChanged") % 2 == 1);
    run->log.take();
    // The money counter announces even a gain of 0, so the businesses get a reason to look at
    // their prices again. The log watches only the businesses, and none of their flags may flip.
    run->money.addMoney(0);
    EXPECT_TRUE(run->log.take().empty());
}

// 50000 and two stars cover the pizza's unlock price of 30000 and 2, and the rest pays for an
// upgrade of the first business, so both have progress to lose.
TEST_F(EconomySaveTest, OneDamagedBusinessDoesNotStopTheOthersFromLoading) {
    {
        auto run = start();
        run->money.addMoney(50000);
        run->stars.addStars(2);
        run->pizza->onUnlockTouch();
        run->gamburgers->onUpgradeTouch();
        ASSERT_TRUE(run->saver.save());
    }
    // Another program cut the pizzeria's array short and wrote the balance as text.
    const auto path = dir.path() / (STORE + ".json");
    nlohmann::json store;
    std::ifstream(path) >> store;
    for (auto& record : store["aSimpleData"]) {
        // A stored record is a list of name, keys and values. Index 2 holds the values and 1 in it
        // is the second business; erasing element 16 leaves its array one element shorter.
        if (record[0] == "businessPanelData") record[2][1].erase(16);
        if (record[0] == "moneyCounter") record[2][0] = "a lot";
    }
    std::ofstream(path) << store.dump();

    auto run = start();
    // The intact array still loads, giving level 2. The shortened one is refused as a whole, so
    // the pizza stays locked, and the text balance leaves the money at its start value of 0.
    EXPECT_EQ(run->gamburgers->getLevel(), 2);
    EXPECT_FALSE(run->pizza->isUnlock());
    EXPECT_EQ(run->money.getExactMoney(), 0);
    // The damage sits inside values of well-formed records, so the store itself sets none of them
    // aside; the objects reject the values when they load.
    EXPECT_TRUE(run->saver.getDataSaver().getQuarantined().empty());
}
