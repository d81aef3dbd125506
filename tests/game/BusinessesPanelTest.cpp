/*
 * Checks the catalogue that BusinessesPanel builds: its start values, pictures, unlock events,
 * total income and saved record. Time passes only when a test calls runFor on the fixture's clock
 * and scheduler. Tests of the panel alone use makePanel, which shares the fixture's counters,
 * while the restart tests use startRun, which wires a separate set of counters and a panel to a
 * Saver on the test's temporary folder. Those tests end one run before starting the next, so what
 * the second run knows has come through the store file.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "EconomyFixture.h"
#include "EventLog.h"
#include "engine/display/Image.h"
#include "engine/render/OffscreenRenderer.h"
#include "game/AppStrings.h"
#include "game/gameDisplay/businessPanel/BusinessesPanel.h"
#include "game/gameDisplay/businessPanel/resForBusinesses/ManagerRes.h"
#include "game/saveSystem/Saver.h"
#include "game/utils/Pictures.h"
#include "support/TempDir.h"

using namespace tallyhaven;
using tallyhaven::testing::EventLog;
using tallyhaven::testing::TempDir;

namespace {

const std::string STORE = "tallyhaven70516";

// One start of the game's economy on a store: the counters and the catalogue, registered with the
// saver in the game's order and loaded.
struct CatalogueRun {
    // The panel is built in the body, once the counters it refers to exist. Loading comes last,
    // when the four objects that receive the data have been registered.
    CatalogueRun(const engine::Clock& clock, engine::TimerScheduler& scheduler,
                 const std::filesystem::path& dir)
        : saver(dir, STORE) {
        panel = std::make_shared<BusinessesPanel>(money, stars, nullptr, nullptr, points, clock, scheduler);
        saver.addObjectWithData(money);
        saver.addObjectWithData(stars);
        saver.addObjectWithData(points);
        saver.addObjectWithData(*panel);
        saver.load();
    }
    // Uses at(), so an index outside the catalogue throws instead of reading past its end.
    Business& business(int i) { return *panel->getBusinesses().at(i); }

    MoneyCounter money;
    StarsCounter stars;
    PointsCounter points;
    std::shared_ptr<BusinessesPanel> panel;
    // Declared last and so destroyed first, while the counters and the panel registered with it
    // are still alive.
    Saver saver;
};

// The language is global state shared with other tests, so SetUp remembers it and fixes English,
// and TearDown puts it back even when a test has switched it.
class BusinessesPanelTest : public tallyhaven::testing::EconomyFixture {
  protected:
    void SetUp() override {
        EconomyFixture::SetUp();
        savedLang = AppStrings::getCurLang();
        AppStrings::setLang(AppStrings::EN);
    }
    void TearDown() override {
        AppStrings::setLang(savedLang);
        EconomyFixture::TearDown();
    }

    // Gives a panel at its start values, with no saver behind it. Panels made this way share the
    // fixture's money, stars and points, so spending through one is felt by the others.
    std::shared_ptr<BusinessesPanel> makePanel() {
        return std::make_shared<BusinessesPanel>(money, stars, nullptr, nullptr, points, clock, scheduler);
    }
    // Repeated calls in a test open the same store, because the folder belongs to the fixture. The
    // run has its own counters: money must be added to run->money, not to the fixture's money.
    std::unique_ptr<CatalogueRun> startRun() {
        return std::make_unique<CatalogueRun>(clock, scheduler, dir.path());
    }
    std::filesystem::path storeFile() const { return dir.path() / (STORE + ".json"); }

    TempDir dir;
    std::string savedLang;
};

// One expected line of the start table. Texts are held as pointers and turned into strings at the
// comparison, so they follow the current language. A null description means an empty string is
// expected, and a null offlineManagerName means the business has no offline manager resource.
struct CatalogueRow {
    std::string key;
    const AppString* name;
    double profit, upgradeCost, fillSpeed, fillTime, unlockCost;
    int stars;
    double managerCost, offlineManagerCost;
    std::uint32_t color, secondColor, thirdColor;
    const AppString* description;
    const AppString* managerName;
    const AppString* managerQuote;
    const AppString* offlineManagerName;
};

using S = AppStrings;
// The position in this list is the business's number and the suffix of its data key, so the order
// matters. The first row has an unlock cost of -1 and no stars because that business starts open.
// In each row the offline manager costs 5000 times the manager, as in 210000 x 5000 = 1.05e9 for
// pizza.
const std::vector<CatalogueRow> CATALOGUE = {
    {"gamburgers", &S::gamburgers, 2, 2, 20, 5, -1, 0, 100, 500000, 0x5AAF00, 0x75C158, 0x8FCB50,
     &S::gamburgersDescription, &S::krubWorker, &S::krubDescription, nullptr},
    {"pizza", &S::pizzeria, 172, 110, 8, 12.5, 30000, 2, 210000, 1.05e9, 0xEE3800, 0xF3774F, 0xFF8B67,
     &S::pizzaDescription, &S::chefWorker, &S::managerDescription, &S::freddyWorker},
    {"gameStudio", &S::gameStudio, 28440, 2860, 1.77, 56.497, 36870000, 3, 479310000, 2.39655e12, 0x9656C7,
     0x9656C7, 0xCF91FF, &S::gameStudioDescription, &S::auteurWorker, &S::auteurDescription, nullptr},
    {"electronics", &S::electronics, 2260000, 77000, 0.52, 192.31, 24480000000, 4, 465120000000, 2.3256e15,
     0xCC1313, 0xE33723, 0xE98989, nullptr, &S::smithWorker, &S::managerDescription, nullptr},
    {"casino", &S::casino, 197440000, 2460000, 0.17, 588.24, 56424000000000, 5, 1.4106e15, 7.053e18, 0x5AAF00,
     0x5ABE4E, 0x98D15D, &S::casinoDescription, &S::casinoWorker, &S::casinoWorkerDescription, nullptr},
    {"airline", &S::airline, 14000000000, 60000000, 0.07, 1428.57, 12560600000000000, 6, 3.893786e17,
     1.946893e21, 0x0D93EC, 0x37AEFF, 0x74C3F8, &S::airlineDescription, &S::airWorker,
     &S::airWorkerDescription, nullptr},
    {"cars", &S::autoconcern, 3204200000000, 6930000000, 0.023, 4347.83, 4228162000000000000, 7,
     1.56441994e20, 7.8220997e23, 0xD50D49, 0xD6429E, 0xFF88AB, &S::carsDescription, &S::stigWorker,
     &S::stigDescription, nullptr},
    {"oilCompany", &S::oilCompany, 40542660000000, 41600000000, 0.009, 11111.1, 1.682856009e21, 8,
     7.2362808387e22, 3.61814041935e26, 0xEC940D, 0xFFA44C, 0xFFC164, &S::oilDescription, &S::oilWorker,
     &S::managerDescription, nullptr},
    {"spaceTravels", &S::spaceTravels, 503440000000000, 258350000000, 0.004, 25000, 5.4438040001e23, 9,
     2.667463960049e25, 1.3337319800245e29, 0x7553D7, 0x7553D7, 0xB69DFF, nullptr, &S::dartWorker,
     &S::managerDescription, nullptr},
};

// Equal to the printed precision of a price (a few units in the last place of a double).
void expectNear(double actual, double expected, double relative = 1e-12) {
    // The tolerance grows with the expected value, since prices here run from 100 up to about
    // 1.3e29 and no fixed margin would suit both ends. An expected value of 0 would demand an
    // exact match.
    EXPECT_NEAR(actual, expected, std::abs(expected) * relative);
}

}  // namespace

TEST_F(BusinessesPanelTest, AFreshCatalogueHoldsTheNineBusinessesOfTheStartTable) {
    auto panel = makePanel();
    const auto& businesses = panel->getBusinesses();
    // Stops the test on a different size, because the loop below indexes both lists with the same
    // i.
    ASSERT_EQ(businesses.size(), CATALOGUE.size());
    for (std::size_t i = 0; i < CATALOGUE.size(); ++i) {
        const CatalogueRow& row = CATALOGUE[i];
        const Business& b = *businesses[i];
        SCOPED_TRACE(row.key);
        EXPECT_EQ(b.getUnicNumber(), static_cast<int>(i));
        EXPECT_EQ(b.getUnicName(), row.key);
        EXPECT_EQ(b.getDataArrayKey(), "businessDataArray" + std::to_string(i));
        EXPECT_EQ(b.getName(), row.name->toString());
        EXPECT_EQ(b.getProfit(), row.profit);
        EXPECT_EQ(b.getUpgradeCost(), row.upgradeCost);
        EXPECT_EQ(b.getFillSpeed(), row.fillSpeed);
        // The fill time is 100 / fill speed, and the table holds it rounded: 100 / 0.52 = 192.3077
        // is listed as 192.31. Hence the wider margin than for prices.
        expectNear(b.getFillTimeInSec(), row.fillTime, 1e-4);
        EXPECT_EQ(b.getUnlockCost(), row.unlockCost);
        EXPECT_EQ(b.getUnlockStarCost(), row.stars);
        expectNear(b.getManagerCost(), row.managerCost);
        expectNear(b.getOfflineManagerCost(), row.offlineManagerCost);
        EXPECT_EQ(b.isUnlock(), i == 0);
        EXPECT_EQ(b.getLevel(), 1);
        EXPECT_EQ(b.getColor(), row.color);
        EXPECT_EQ(b.getSecondColor(), row.secondColor);
        EXPECT_EQ(b.getThirdColor(), row.thirdColor);
        EXPECT_EQ(b.getDescription(), row.description ? row.description->toString() : "");
        // Must stop the test when null, as the next checks dereference it.
        ASSERT_NE(b.getManagerRes(), nullptr);
        EXPECT_EQ(b.getManagerRes()->getName(), row.managerName->toString());
        EXPECT_EQ(b.getManagerRes()->getDescription(), row.managerQuote->toString());
        if (row.offlineManagerName) {
            ASSERT_NE(b.getOfflineManagerRes(), nullptr);
            EXPECT_EQ(b.getOfflineManagerRes()->getName(), row.offlineManagerName->toString());
            EXPECT_EQ(b.getOfflineManagerRes()->getDescription(),
                      AppStrings::offlineManagerDescription.toString());
        } else {
            EXPECT_EQ(b.getOfflineManagerRes(), nullptr);
        }
    }
    // Names and stories follow the language of the moment.
    AppStrings::setLang(AppStrings::RU);
    // The panel was built while English was set, so a name copied at construction would still be
    // English here.
    EXPECT_EQ(businesses[1]->getName(), "Пиццерия");
    EXPECT_EQ(businesses[1]->getManagerRes()->getName(), AppStrings::chefWorker.toString());
    EXPECT_EQ(panel->getDataKey(), "businessPanelData");
}

// Compares image pointers and textures separately: two icons of one business must be different
// objects showing one shared texture, while a portrait must be the very same object on each call.
TEST_F(BusinessesPanelTest, IconsAreNewImagesOfTheNamedPictureAndPortraitsTheSameImage) {
    // Stand-in pictures under the names the picture set uses.
    TempDir pictures;
    const std::vector<std::string> keys = {"Gamburgers", "Pizza", "GameStudio", "Electronics", "Casino",
                                           "Airline",    "Cars",  "OilCompany", "SpaceTravels"};
    engine::OffscreenRenderer canvas(8, 8);
    // Pizza is the one business with an offline manager, so a single offline portrait is enough.
    std::vector<std::string> names = {"managerPortraitPizzaOffline"};
    for (const auto& key : keys) {
        names.push_back("businessIcon" + key);
        names.push_back("managerPortrait" + key);
    }
    for (const auto& name : names) ASSERT_TRUE(canvas.savePng((pictures.path() / (name + ".png")).string()));
    Pictures::setFolder(pictures.path());

    auto panel = makePanel();
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const Business& b = *panel->getBusinesses()[i];
        SCOPED_TRACE(keys[i]);
        auto icon = b.getBitmapIcon(), again = b.getBitmapIcon();
        ASSERT_NE(icon, nullptr);
        EXPECT_NE(icon, again);  // the row and the control panel each hold their own
        EXPECT_EQ(icon->texture(), Pictures::get("businessIcon" + keys[i]));
        EXPECT_EQ(again->texture(), icon->texture());
        auto portrait = b.getManagerRes()->getBitmapIcon();
        EXPECT_EQ(portrait, b.getManagerRes()->getBitmapIcon());
        EXPECT_EQ(portrait->texture(), Pictures::get("managerPortrait" + keys[i]));
    }
    EXPECT_EQ(panel->getBusinesses()[1]->getOfflineManagerRes()->getBitmapIcon()->texture(),
              Pictures::get("managerPortraitPizzaOffline"));
    // The picture folder is shared between tests and would otherwise still point into this test's
    // temporary folder.
    Pictures::setFolder({});
}

// Opens business 6 while business 5 stays locked, to show that unlocking doesn't depend on
// catalogue order. It then loads the resulting data into a second panel, which must take over the
// open state without announcing it.
TEST_F(BusinessesPanelTest, EveryUnlockIsAnnouncedInAnyOrderOfTheCatalogue) {
    auto panel = makePanel();
    EventLog log;
    log.watch(*panel, {BusinessesPanel::NEW_BUSINESS_UNLOCKED});
    auto& cars = *panel->getBusinesses()[6];
    auto& airline = *panel->getBusinesses()[5];

    // Money is added once for both touches, so the refused first touch must not spend it.
    money.addMoney(cars.getUnlockCost());
    stars.addStars(6);
    cars.onUnlockTouch();  // one star short
    EXPECT_TRUE(log.all().empty());

    stars.addStars(1);
    cars.onUnlockTouch();
    EXPECT_TRUE(cars.isUnlock());
    EXPECT_FALSE(airline.isUnlock());
    EXPECT_EQ(log.take(), std::vector<std::string>{"newBusinessUnlocked"});
    // The unlock spends the stars: 6 + 1 were given and the cars cost 7.
    EXPECT_EQ(stars.getStarsInfo(), 0);

    // A game loaded with businesses open is not a new unlock.
    auto record = panel->getData();
    auto loaded = makePanel();
    EventLog loadLog;
    // Watching starts before setData, otherwise an event sent during loading would be missed.
    loadLog.watch(*loaded, {BusinessesPanel::NEW_BUSINESS_UNLOCKED});
    loaded->setData(record.get());
    EXPECT_TRUE(loaded->getBusinesses()[6]->isUnlock());
    EXPECT_TRUE(loadLog.all().empty());
}

TEST_F(BusinessesPanelTest, AllProfitSumsTheIncomeOfTheManagedBusinesses) {
    auto panel = makePanel();
    auto& gamburgers = *panel->getBusinesses()[0];
    auto& pizza = *panel->getBusinesses()[1];
    for (int i = 0; i < 30; ++i) gamburgers.onTouch();
    // Income from touches doesn't count: without a manager a business adds nothing to the total.
    EXPECT_EQ(panel->getAllProfit(), 0);

    money.addMoney(100);
    gamburgers.onManagerUnlockTouch();
    EXPECT_DOUBLE_EQ(panel->getAllProfit(), gamburgers.getProfit() / gamburgers.getFillTimeInSec());

    stars.addStars(2);
    // Covers pizza's unlock cost of 30000 and its manager at 210000; the two stars above pay the
    // rest of the unlock.
    money.addMoney(30000 + 210000);
    pizza.onUnlockTouch();
    pizza.onManagerUnlockTouch();
    ASSERT_TRUE(pizza.isManagerUnlock());
    Modificators::getInstance().changeProfitMultiplier(5);
    Modificators::getInstance().changeSpeedMultiplier(5);
    // Each line fills five times as fast and pays five times as much.
    EXPECT_DOUBLE_EQ(panel->getAllProfit(),
                     25 * (gamburgers.getProfit() / (100 / gamburgers.getFillSpeed()) + 172.0 / 12.5));
}

// Plays a first run, saves it, inspects the file, then loads a second run from the same store and
// compares the data array of each business.
TEST_F(BusinessesPanelTest, TheCatalogueRecordSurvivesARestartOnTheSameStore) {
    std::vector<DataArray> saved;
    {
        auto run = startRun();
        for (int i = 0; i < 130; ++i) run->business(0).onTouch();
        run->money.addMoney(100 + 30000 + 2);
        // Pizza needs two stars, so the other one has to be earned by the steps before its unlock.
        run->stars.addStars(1);
        run->business(0).onManagerUnlockTouch();
        run->business(1).onUnlockTouch();
        run->panel->start();
        // Longer than the first business's starting fill time of 5 seconds, so its manager has had
        // time to work before the save.
        runFor(7000);
        ASSERT_TRUE(run->saver.save());
        // Copied right after the save with no time passing between, so these arrays match what was
        // written.
        for (const auto& b : run->panel->getBusinesses()) saved.push_back(b->getDataArray());
    }
    // On disk: one record, one array of 17 values per business, in catalogue order.
    nlohmann::json store;
    // The record is laid out as its key, then the list of array keys, then the arrays themselves,
    // with equal positions belonging together.
    std::ifstream(storeFile()) >> store;
    const nlohmann::json* record = nullptr;
    for (const auto& r : store["aSimpleData"])
        if (r[0] == "businessPanelData") record = &r;
    ASSERT_NE(record, nullptr);
    ASSERT_EQ((*record)[1].size(), 9u);
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ((*record)[1][i], "businessDataArray" + std::to_string(i));
        EXPECT_EQ((*record)[2][i].size(), 17u);
    }

    // The modifiers live in a singleton that would outlast the first run, which a real restart
    // wouldn't allow.
    Modificators::resetInstance();
    auto run = startRun();
    // Compared before start() and before the clock moves, since running businesses would change
    // their arrays.
    for (int i = 0; i < 9; ++i) EXPECT_EQ(run->business(i).getDataArray(), saved[i]) << i;
    EXPECT_TRUE(run->business(0).isManagerUnlock());
    EXPECT_TRUE(run->business(1).isUnlock());
    // Started again, the manager goes back to work.
    const double before = run->money.getExactMoney();
    run->panel->start();
    runFor(5000);
    EXPECT_GT(run->money.getExactMoney(), before);
}

// Saves one sound array, rewrites the file with damaged copies of it, and loads again. Each
// damaged or absent array must leave its own business at the start values without disturbing
// business 0.
TEST_F(BusinessesPanelTest, DamagedArraysLeaveOnlyTheirBusinessesAtTheStartValues) {
    DataArray good;
    {
        auto run = startRun();
        run->money.addMoney(10);
        run->business(0).onUpgradeTouch();
        run->business(0).onUpgradeTouch();
        good = run->business(0).getDataArray();
        ASSERT_TRUE(run->saver.save());
    }
    std::vector<DataArray> fresh;
    const auto freshPanel = makePanel();
    // Reference values come from a panel that never loads anything.
    for (const auto& b : freshPanel->getBusinesses()) fresh.push_back(b->getDataArray());

    // Another program wrote the record: a good array, then each kind of damage, then nothing.
    nlohmann::json goodJson = nlohmann::json::array();
    for (const auto& item : good) {
        // Flags and numbers are different kinds of value in both the array and JSON, so each is
        // written as its own kind.
        if (const bool* flag = std::get_if<bool>(&item)) {
            goodJson.push_back(*flag);
        } else {
            goodJson.push_back(std::get<double>(item));
        }
    }
    // Works on a copy, so each result differs from the sound array in exactly one position.
    auto damaged = [&](std::size_t at, const nlohmann::json& value) {
        nlohmann::json a = goodJson;
        a[at] = value;
        return a;
    };
    nlohmann::json shortArray = goodJson;
    // Drops the last of the 17 values, leaving 16.
    shortArray.erase(16);
    nlohmann::json store;
    std::ifstream(storeFile()) >> store;
    for (auto& r : store["aSimpleData"]) {
        if (r[0] != "businessPanelData") continue;
        // Only seven keys are written for nine businesses, so businesses 7 and 8 find no array.
        r[1] = {"businessDataArray0", "businessDataArray1", "businessDataArray2", "businessDataArray3",
                "businessDataArray4", "businessDataArray5", "businessDataArray6"};
        // Position i goes to business i. After the sound array come a plain number instead of an
        // array, a null, a missing value, a text, a negative number and a number in the first
        // slot. Null is what the JSON library writes for not-a-number.
        r[2] = {goodJson,
                3,
                damaged(3, nullptr),  // profit not-a-number
                shortArray,
                damaged(2, "many"),
                damaged(4, -5),
                damaged(0, 1)};
    }
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // next run reads it.
    std::ofstream(storeFile()) << store.dump();

    auto run = startRun();
    EXPECT_EQ(run->business(0).getDataArray(), good);
    // Level 1 at the start plus the two upgrades made above.
    EXPECT_EQ(run->business(0).getLevel(), 3);
    for (int i = 1; i < 9; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(run->business(i).getDataArray(), fresh[i]);
        for (const auto& item : run->business(i).getDataArray()) {
            if (const double* x = std::get_if<double>(&item)) {
                EXPECT_TRUE(std::isfinite(*x) && *x >= 0);
            }
        }
    }
    // Damage inside the arrays is dealt with business by business and doesn't send the record to
    // quarantine.
    EXPECT_TRUE(run->saver.getDataSaver().getQuarantined().empty());
}
