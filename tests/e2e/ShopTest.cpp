/*
 * Plays the shop from the outside: stars are credited, the panel is opened from the bottom bar,
 * row buttons are tapped, and the results are read from the rows, the counters and the shared
 * multipliers. A boost takes one tap to buy and a second to activate, then runs, waits and becomes
 * ready again; the tests follow that cycle on the harness clock and across restarts. Others cover
 * the exchanges of stars for income, the layout of the rows, the order of panels and the shape of
 * the stored record. Multipliers and language are shared by the whole process, so the fixture
 * resets the language after each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "HudPlay.h"
#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/display/ScrollContainer.h"
#include "engine/display/TextField.h"
#include "engine/platform/Runtime.h"
#include "game/AppStrings.h"
#include "game/GameDisplay.h"
#include "game/gameDisplay/Modificators.h"
#include "game/gameDisplay/MoneyCounter.h"
#include "game/gameDisplay/SoundPlayerNames.h"
#include "game/gameDisplay/StarsCounter.h"
#include "game/gameDisplay/animations/FlashAnimRepeated.h"
#include "game/gameDisplay/bottomPanel/BottomPanelView.h"
#include "game/gameDisplay/businessPanel/Business.h"
#include "game/gameDisplay/businessPanel/BusinessesPanel.h"
#include "game/gameDisplay/businessPanel/businessView/BusinessView.h"
#include "game/gameDisplay/businessPanel/controlPanel/BusinessControlPanelView.h"
#include "game/gameDisplay/marketPanel/BundleForMarketItems.h"
#include "game/gameDisplay/marketPanel/MarketItems/ActivateMarketItem.h"
#include "game/gameDisplay/marketPanel/MarketItems/ClickMultiplierMarketItem.h"
#include "game/gameDisplay/marketPanel/MarketItems/ExchangerMarketItem.h"
#include "game/gameDisplay/marketPanel/MarketItems/LongTapMarketItem.h"
#include "game/gameDisplay/marketPanel/MarketItems/SpeedMultiplierMarketItem.h"
#include "game/gameDisplay/marketPanel/MarketPanel.h"
#include "game/gameDisplay/missionsPanel/MissionsPanel.h"
#include "game/saveSystem/Saver.h"
#include "game/updateLangSystem/LangUpdater.h"
#include "game/utils/LargeNumbers.h"
#include "game/utils/ShowAnimator.h"
#include "game/utils/TextButton.h"

using namespace tallyhaven;
using tallyhaven::testing::GameHarness;
using tallyhaven::testing::getPastFirstStart;
using Bar = BottomPanelView;
using json = nlohmann::json;

namespace {

// The values are positions in getMarketItems(), so they have to follow the order in which the
// panel holds its rows.
enum Row { EXCHANGE = 0, EXCHANGE_PLUS, LONG_TAP, POWER_CLICK, MORE_PROFIT, SPEED_WORKING };

// The real game past its first start, its shop opened and its rows tapped through the real bar
// and the real hit testing.
struct Shop : ::testing::Test {
    // Held by pointer so that a test can swap in a new harness and TearDown can destroy it at a
    // chosen moment.
    std::unique_ptr<GameHarness> h = std::make_unique<GameHarness>();

    void SetUp() override { getPastFirstStart(*h); }
    // The harness goes first, so no live game is left when the language changes. Russian is then
    // put back, because the language is static and would otherwise pass from a test that ended in
    // English to the next one.
    void TearDown() override {
        h.reset();
        AppStrings::setLang(AppStrings::RU);
    }

    // This and the accessors below look the object up on each call, so they stay right after a
    // restart. A reference that a test stored before the restart does not.
    GameDisplay& game() const { return h->game(); }
    MarketPanel& shop() const { return *game().getMarketPanel(); }
    Bar& bar() const { return *game().getBottomPanelView(); }
    StarsCounter& stars() const { return game().getStarsCounter(); }
    template <class T = SimpleMarketItem>
    T& row(int i) const {
        // Both steps fail loudly: at() throws for a position out of range, and a dynamic_cast to a
        // reference throws when the row is of another type. A changed row order thus cannot
        // quietly test the wrong item.
        return dynamic_cast<T&>(*shop().getMarketItems().at(i));
    }
    ActivateMarketItem& boost(int i) const { return row<ActivateMarketItem>(i); }
    Business& business(int i = 0) const { return *game().getBusinessesPanel().getBusinesses().at(i); }

    void press(int button) {
        h->tapOn(*bar().getButtons()[button]);
        h->frames(10);  // the pop-in and the press effect are over
    }
    void openShop() { press(Bar::MARKET); }
    // Scrolls the row into view and taps its button.
    void tapButton(const SimpleMarketItem& r) {
        auto& list = *shop().getScroll();
        // Clamped to the end of the list, since the last rows cannot be scrolled to the top of the
        // view.
        list.setScrollY(std::min(r.y(), list.maxScrollY()));
        h->frames(1);
        // Rows such as a bought long tap have no button. The ASSERT leaves this helper only; the
        // calling test goes on with a failure recorded.
        ASSERT_TRUE(r.getButton());
        h->tapOn(*r.getButton());
    }
    static std::string status(const SimpleMarketItem& r) { return r.getCostText()->text(); }
    static std::string label(const SimpleMarketItem& r) { return r.getButton()->tf->text(); }
    // Advances by whole frames, so it stops at the first frame at or after the given time and does
    // nothing if that time has passed.
    void runTo(double time) {
        while (h->now() < time) h->frames(1);
    }
    // Saves, then ends the run as the system would (so nothing is saved after) and starts again.
    void saveAndRestart(double awayMs) {
        game().getSaver().save();
        h->killAndRestart(awayMs);
        getPastFirstStart(*h);
    }
    // The manager of the first business fills its line by itself: the income the exchanges pay.
    void hireFirstManager() {
        // The cost is credited first so that a new game with little money can take the manager.
        game().getMoneyCounter().addMoney(business().getManagerCost());
        business().onManagerUnlockTouch();
        ASSERT_TRUE(business().isManagerUnlock());
        ASSERT_GT(game().getBusinessesPanel().getAllProfit(), 0);
    }
    json storedMarketRecord() const {
        std::ifstream in(h->storePath());
        // doc is const, and the const operator[] does not add a missing key, so the store has to
        // contain the list. A list without a market record gives null.
        const json doc = json::parse(in);
        for (const auto& r : doc["aSimpleData"])
            if (r[0] == MarketPanel::DATA_KEY) return r;
        return nullptr;
    }
};

}  // namespace

TEST_F(Shop, OpensFromTheBarOnceClosesWithBusinessesAndLeavesAnOpenControlPanelOpen) {
    auto& controlPanel = game().getBusinessControlPanel();
    controlPanel.setBusiness(business());
    controlPanel.show();
    h->frames(10);
    ASSERT_FALSE(shop().visible());

    openShop();
    EXPECT_TRUE(shop().visible());
    EXPECT_EQ(bar().getCurPanel(), &shop());
    // Drawn over the control panel: the veil, and the orange header at the top of the column.
    EXPECT_GT(game().getChildIndex(&shop()), game().getChildIndex(&controlPanel));
    EXPECT_LT(game().getChildIndex(&shop()), game().getChildIndex(&bar()));
    // Read as 0xRRGGBB: much red with little blue fits the orange header, while a darkened or
    // covered header would fail one of the two bounds.
    const std::uint32_t header = h->pixel(480 - 100, MarketPanel::TOP + 20);
    EXPECT_GT(int(header >> 16), 0xD0);
    EXPECT_LT(int(header & 0xFF), 0x90);

    // A second press only clicks: no new pop-in.
    h->clearSounds();
    // Tapped directly and not through press(), whose ten frames would let a new pop-in finish
    // before the next line could notice it.
    h->tapOn(*bar().getButtons()[Bar::MARKET]);
    EXPECT_FALSE(GameDisplay::showAnimator->isShowing(shop().getLayout().get()));
    EXPECT_EQ(h->plays(SoundPlayerNames::SOUND_CLICK_4), 1);
    h->frames(2);

    // Another panel takes the shop's place; Businesses closes that one too.
    press(Bar::MISSIONS);
    EXPECT_FALSE(shop().visible());
    EXPECT_TRUE(game().getMissionsPanel()->visible());
    press(Bar::MARKET);
    EXPECT_FALSE(game().getMissionsPanel()->visible());
    EXPECT_TRUE(shop().visible());
    press(Bar::BUSINESSES);
    EXPECT_FALSE(shop().visible());
    EXPECT_EQ(bar().getCurPanel(), nullptr);
    EXPECT_TRUE(controlPanel.visible());
}

TEST_F(Shop, IsHiddenBeforeTheNextPanelShows) {
    // A stand-in for the tasks panel that looks at the shop at the moment it is shown.
    struct TasksStandIn : IPanelForBottomPanel {
        MarketPanel* market = nullptr;
        // Starts as true so that the test also fails when show() is never called.
        bool shopVisibleAtShow = true;
        bool hasNewAvailables() override { return false; }
        void show() override { shopVisibleAtShow = market->visible(); }
        void hide() override {}
    } tasks;
    tasks.market = &shop();
    auto& rt = h->runtime();
    auto testBar = std::make_shared<Bar>(960, nullptr, &shop(), &tasks, nullptr, game().getPointsCounter(),
                                         rt.tweener(), rt.timers(), rt.random());
    // The same height as the real bar. Added last to the stage, the test bar lies on top and
    // receives the taps.
    testBar->setY(540);
    rt.stage()->addChild(testBar);
    h->tapOn(*testBar->getButtons()[Bar::MARKET]);
    h->frames(10);
    ASSERT_TRUE(shop().visible());
    h->tapOn(*testBar->getButtons()[Bar::MISSIONS]);
    EXPECT_FALSE(tasks.shopVisibleAtShow);
    EXPECT_FALSE(shop().visible());
    testBar->removeFromParent();
}

TEST_F(Shop, TheShopButtonPulsesWithinASecondOfFiveStars) {
    // Five stars buy an exchange, which pays only once a business has a manager.
    hireFirstManager();
    // One star short of the price of five. The run of 1500 is longer than the second within which
    // the bar reacts, so a still button is not just a check that came too early.
    stars().addStars(4);
    h->runFor(1500);
    EXPECT_FALSE(shop().hasNewAvailables());
    EXPECT_FALSE(bar().getFlash(Bar::MARKET).isRunning());
    stars().addStars(1);
    // The shop answers at once, while the bar notices later; hence the run of a second before its
    // flash is looked at.
    EXPECT_TRUE(shop().hasNewAvailables());
    h->runFor(1000);
    EXPECT_TRUE(bar().getFlash(Bar::MARKET).isRunning());
    EXPECT_FALSE(bar().getFlash(Bar::MISSIONS).isRunning());
}

TEST_F(Shop, ExchangesPayFortyAndFortyEightSecondsOfIncomePerStarAndAProfitBoostFiveTimesThat) {
    // With no manager there is no income to exchange: the rows say so in the player's language,
    // stay grey with the stars in hand, and a tap takes nothing.
    stars().addStars(5 + 8);
    openShop();
    auto& exchange = row<ExchangerMarketItem>(EXCHANGE);
    for (const auto lang : AppStrings::getLangs()) {
        SCOPED_TRACE(lang);
        AppStrings::setLang(lang);
        // Setting the language is one step, passing it on to the registered texts is another;
        // without this call the rows would still show the previous language.
        game().getLangUpdater().updateLang();
        for (const int r : {EXCHANGE, EXCHANGE_PLUS})
            EXPECT_NE(row<ExchangerMarketItem>(r).getDescription()->text().find(
                          "\n" + AppStrings::hireManagerFirst.inLang(lang)),
                      std::string::npos);
    }
    AppStrings::setLang(AppStrings::EN);
    game().getLangUpdater().updateLang();
    const double before = game().getMoneyCounter().getExactMoney();
    for (const int r : {EXCHANGE, EXCHANGE_PLUS}) {
        EXPECT_FALSE(row<ExchangerMarketItem>(r).getButton()->getIsUnlock());
        EXPECT_FALSE(row<ExchangerMarketItem>(r).isAvailable());
        tapButton(row(r));
    }
    EXPECT_EQ(stars().getStarsInfo(), 13);
    EXPECT_EQ(game().getMoneyCounter().getExactMoney(), before);
    press(Bar::BUSINESSES);

    hireFirstManager();
    // Taken before a boost runs, so it serves as the plain income in the sums that follow.
    const double income = game().getBusinessesPanel().getAllProfit();
    // Every sum paid in, so the exchange's own can be told from the manager's payouts.
    std::vector<double> paid;
    double last = game().getMoneyCounter().getExactMoney();
    auto sub = game().getMoneyCounter().addEventListener(MoneyCounter::MONEY_CHANGED, [&] {
        paid.push_back(game().getMoneyCounter().getExactMoney() - last);
        last = game().getMoneyCounter().getExactMoney();
    });
    // Returns a copy of what was paid in during the tap. A payout of the manager may fall into the
    // same frames, which is why the callers look for their sum in the list and do not compare the
    // list itself.
    auto exchangeOnce = [&](int r) {
        paid.clear();
        tapButton(row(r));
        return paid;
    };
    // The tolerance is relative, one millionth of x, as the sums may be large. It needs a positive
    // x, which the asserted income guarantees.
    auto contains = [](const std::vector<double>& v, double x) {
        return std::any_of(v.begin(), v.end(), [x](double p) { return std::abs(p - x) < 1e-6 * x; });
    };

    // The 13 stars left over make 33. The two exchanges take 13 and leave 20, the profit boost
    // takes 15, and the last 5 pay for the final exchange.
    stars().addStars(15 + 5);
    openShop();
    EXPECT_DOUBLE_EQ(exchange.getExchangeAmount(), income * 5 * 40);
    EXPECT_NE(exchange.getDescription()->text().find("+$ " + LargeNumbers::getStringOfNumber(income * 200)),
              std::string::npos);
    h->clearSounds();
    EXPECT_TRUE(contains(exchangeOnce(EXCHANGE), income * 200));
    EXPECT_EQ(h->plays(SoundPlayerNames::SOUND_CASH_REGISTER), 1);
    // 8 stars at 48 seconds each are 384 seconds of income, against 5 times 40, or 200, for the
    // smaller exchange.
    EXPECT_TRUE(contains(exchangeOnce(EXCHANGE_PLUS), income * 8 * 48));
    EXPECT_EQ(stars().getStarsInfo(), 20);

    // More profit running: the figure shown leaves the boost out, the sum paid has it in.
    tapButton(boost(MORE_PROFIT));
    tapButton(boost(MORE_PROFIT));
    ASSERT_EQ(Modificators::getInstance().getProfitMultiplier(), 5);
    press(Bar::BUSINESSES);
    openShop();
    EXPECT_NEAR(exchange.getExchangeAmount(), income * 200, 1e-9 * income);
    // With the multiplier at 5 the same 5 stars bring 1000 seconds of income, although the row
    // still shows 200.
    EXPECT_TRUE(contains(exchangeOnce(EXCHANGE), 5 * income * 200));
}

TEST_F(Shop, ADragThatScrollsTheListFromABuyButtonBuysNothing) {
    stars().addStars(5);
    openShop();
    const auto b = row(EXCHANGE).getButton()->bounds(nullptr);
    const double x = b.x + b.width / 2, y = b.y + b.height / 2;
    // The press begins in the middle of the button and is released 60 higher, so the start point
    // alone would count as a tap on it.
    h->down(x, y);
    h->move(x, y - 20);
    h->move(x, y - 60);
    h->up(x, y - 60);
    EXPECT_EQ(stars().getStarsInfo(), 5);
    // Shows that the gesture was taken as a scroll and not simply ignored.
    EXPECT_GT(shop().getScroll()->scrollY(), 0);
}

TEST_F(Shop, PowerClickRunsTenSecondsThenWaitsTwoMinutesCountingDownOnTheStatusLine) {
    stars().addStars(12);
    openShop();
    auto& power = boost(POWER_CLICK);
    EXPECT_EQ(label(power), "Buy");
    EXPECT_TRUE(power.isAvailable());
    tapButton(power);
    EXPECT_EQ(stars().getStarsInfo(), 0);
    EXPECT_TRUE(power.getIsReady());
    EXPECT_EQ(status(power), "ready!");
    EXPECT_EQ(label(power), "Activate");
    EXPECT_TRUE(power.getButton()->getIsUnlock());
    EXPECT_FALSE(power.getStarIcon()->visible());
    EXPECT_FALSE(power.getPriceText()->visible());

    h->clearSounds();
    tapButton(power);
    // The start time is the base for the times below. It is read here because the row sets it anew
    // when the waiting period begins.
    const double t0 = power.getStartTime();
    EXPECT_TRUE(power.getIsActivate());
    EXPECT_FALSE(power.isAvailable());
    EXPECT_EQ(Modificators::getInstance().getClickMultiplier(), 5);
    EXPECT_FALSE(power.getButton()->getIsUnlock());
    EXPECT_EQ(h->plays(SoundPlayerNames::SOUND_CLICK_4), 1);
    EXPECT_EQ(h->plays(SoundPlayerNames::SOUND_ACTIVATE), 1);

    const double TICK = 20;  // a timer fires in the first frame at or after its time
    runTo(t0 + 900);
    EXPECT_EQ(status(power), "ready!");
    tapButton(power);  // active: a tap changes nothing
    EXPECT_EQ(power.getStartTime(), t0);
    for (int s = 1; s <= 9; ++s) {
        // The line shows whole seconds left: at s = 1 it reads 9 sec, at s = 9 it reads 1 sec.
        // Until the first tick it keeps the old text, as checked just above.
        runTo(t0 + s * 1000 + TICK);
        EXPECT_EQ(status(power), std::to_string(10 - s) + " sec") << s;
    }
    runTo(t0 + 10'000 + TICK);
    EXPECT_TRUE(power.getIsReload());
    EXPECT_EQ(Modificators::getInstance().getClickMultiplier(), 1);
    EXPECT_EQ(h->plays(SoundPlayerNames::SOUND_DEACTIVATE), 1);
    // A new start time, within a frame of the end of the active period; the two minutes are
    // counted from here and not from the activation.
    const double waitStart = power.getStartTime();
    EXPECT_NEAR(waitStart, t0 + 10'000, TICK);
    runTo(t0 + 11'000 + TICK);
    EXPECT_EQ(status(power), "Waiting - 119 sec");
    EXPECT_FALSE(power.isAvailable());
    runTo(waitStart + 119'000 + TICK);
    EXPECT_EQ(status(power), "Waiting - 1 sec");
    EXPECT_FALSE(power.getButton()->getIsUnlock());
    runTo(waitStart + 120'000 + TICK);
    EXPECT_TRUE(power.getIsReady());
    EXPECT_EQ(status(power), "ready!");
    EXPECT_TRUE(power.getButton()->getIsUnlock());
    EXPECT_TRUE(shop().hasNewAvailables());

    // In Russian the same line, and the button's shorter label.
    AppStrings::setLang(AppStrings::RU);
    game().getLangUpdater().updateLang();
    EXPECT_EQ(label(power), "Актив.");
    tapButton(power);
    // Ten seconds active and one second waiting, so 119 of the 120 are left, as in English.
    runTo(power.getStartTime() + 10'000 + 1'000 + TICK);
    EXPECT_EQ(status(power), "Восстановление - 119 сек");
}

TEST_F(Shop, PowerClickMakesEveryTapOnABusinessCountFiveTimesWhileActive) {
    auto& view = *game().getBusinessesPanel().getBusinessesView().front();
    h->tapOn(*view.getBackForMain());
    // The gain of one plain tap, measured before a boost is bought, so the test does not depend on
    // the business's own figures.
    const double single = business().getLastExpAdded();
    ASSERT_GT(single, 0);

    stars().addStars(12);
    openShop();
    tapButton(boost(POWER_CLICK));
    tapButton(boost(POWER_CLICK));
    const double t0 = boost(POWER_CLICK).getStartTime();
    press(Bar::BUSINESSES);
    h->tapOn(*view.getBackForMain());
    EXPECT_DOUBLE_EQ(business().getLastExpAdded(), 5 * single);
    // A tenth of a second past the ten seconds, so the effect has ended when the next tap comes.
    runTo(t0 + 10'100);
    h->tapOn(*view.getBackForMain());
    EXPECT_DOUBLE_EQ(business().getLastExpAdded(), single);
}

TEST_F(Shop, AllThreeBoostsRunAtOnceEachEndingOnItsOwn) {
    // The prices of the three boosts, 47 stars in all, so nothing remains to buy with at the end.
    stars().addStars(12 + 15 + 20);
    openShop();
    for (int r : {POWER_CLICK, MORE_PROFIT, SPEED_WORKING}) {
        tapButton(boost(r));
        tapButton(boost(r));
    }
    auto& m = Modificators::getInstance();
    // Packs the multipliers into one number: click as hundreds, profit as tens, speed as units.
    // This works because each is a single digit, and a failure shows at once which one differs.
    EXPECT_EQ(m.getClickMultiplier() * 100 + m.getProfitMultiplier() * 10 + m.getSpeedMultiplier(), 555);
    const double t0 = boost(POWER_CLICK).getStartTime();
    // Click ends after 10 s and gives 155, speed after 15 s and gives 151, profit after 20 s and
    // gives 111. The margins grow because the other two were started by later taps, while t0
    // belongs to the first.
    runTo(t0 + 10'100);
    EXPECT_EQ(m.getClickMultiplier() * 100 + m.getProfitMultiplier() * 10 + m.getSpeedMultiplier(), 155);
    runTo(t0 + 15'500);
    EXPECT_EQ(m.getClickMultiplier() * 100 + m.getProfitMultiplier() * 10 + m.getSpeedMultiplier(), 151);
    runTo(t0 + 20'600);
    EXPECT_EQ(m.getClickMultiplier() * 100 + m.getProfitMultiplier() * 10 + m.getSpeedMultiplier(), 111);
    EXPECT_FALSE(shop().hasNewAvailables());  // all three waiting, no stars left
}

TEST_F(Shop, AWaitingPeriodRunsOnTheWallClockAcrossARestart) {
    struct Case {
        double away;
        bool waiting;
        int secondsLeft;
    };
    // Thirty seconds of waiting pass before the save. With 100 s away that makes 130 and 40 are
    // left, so the whole wait is 170 s; with 141 s away it makes 171, just past the end.
    for (const Case c : {Case{100'000, true, 40}, Case{141'000, false, 0}}) {
        SCOPED_TRACE(c.away);
        // The new harness is built before the assignment destroys the old one, so for a moment
        // both exist.
        h = std::make_unique<GameHarness>();
        getPastFirstStart(*h);
        stars().addStars(15);
        openShop();
        tapButton(boost(MORE_PROFIT));
        tapButton(boost(MORE_PROFIT));
        runTo(boost(MORE_PROFIT).getStartTime() + 20'100);
        ASSERT_TRUE(boost(MORE_PROFIT).getIsReload());
        // By now the start time is that of the waiting period, not of the activation.
        runTo(boost(MORE_PROFIT).getStartTime() + 30'000);
        saveAndRestart(c.away);

        auto& more = boost(MORE_PROFIT);
        EXPECT_TRUE(more.isBought());
        EXPECT_EQ(more.getIsReload(), c.waiting);
        EXPECT_EQ(more.getIsReady(), !c.waiting);
        EXPECT_EQ(Modificators::getInstance().getProfitMultiplier(), 1);
        openShop();
        if (c.waiting) {
            // The timer is set to the rest of the wait and not to its full length, so the
            // countdown goes on where the clock says.
            EXPECT_NEAR(more.getTimer().delay(), c.secondsLeft * 1000, 100);
            EXPECT_EQ(status(more), "Waiting - " + std::to_string(c.secondsLeft) + " sec");
            EXPECT_FALSE(more.getButton()->getIsUnlock());
            runTo(h->now() + c.secondsLeft * 1000 + 100);
        }
        EXPECT_TRUE(more.getIsReady());
        EXPECT_EQ(status(more), "ready!");
        EXPECT_TRUE(more.getButton()->getIsUnlock());
    }
}

TEST_F(Shop, ABoostSavedWhileActiveComesBackReadyWithItsMultiplierAtOne) {
    stars().addStars(20);
    openShop();
    tapButton(boost(SPEED_WORKING));
    tapButton(boost(SPEED_WORKING));
    // Well inside the 15 s for which this boost runs, so the save catches it active.
    h->runFor(3000);
    ASSERT_EQ(Modificators::getInstance().getSpeedMultiplier(), 5);
    saveAndRestart(1000);
    EXPECT_TRUE(boost(SPEED_WORKING).getIsReady());
    // The rest of the active time is not resumed, and no wait is charged for it either: the boost
    // can be activated afresh.
    EXPECT_FALSE(boost(SPEED_WORKING).getIsReload());
    EXPECT_EQ(Modificators::getInstance().getSpeedMultiplier(), 1);
    openShop();
    EXPECT_EQ(status(boost(SPEED_WORKING)), "ready!");
}

TEST_F(Shop, LongTapBoughtSavedAndRestartedRepeatsAHeldUpgradeAtOnce) {
    stars().addStars(30);
    openShop();
    auto& longTap = row<LongTapMarketItem>(LONG_TAP);
    tapButton(longTap);
    EXPECT_TRUE(longTap.isBought());
    // Buying replaces the button with a mark, so there is nothing left to tap on this row.
    EXPECT_FALSE(longTap.getButton());
    ASSERT_TRUE(longTap.getBoughtMark());
    EXPECT_TRUE(Modificators::getInstance().isAvailableLongTap());
    EXPECT_EQ(stars().getStarsInfo(), 5);
    // Bought once and for all: it is no news for the bar any more, whatever the stars.
    stars().addStars(30);
    EXPECT_FALSE(longTap.isAvailable());

    saveAndRestart(1000);
    // The four saving rows in their order, the exchanges writing nothing.
    const json record = storedMarketRecord();
    // A record is its key, then the names, then one value array for each name at the same
    // position.
    EXPECT_EQ(record[1], json::array({LongTapMarketItem::DATA_KEY, "clickMultiplierDataKey",
                                      "profitMultiplierDataKey", "speedMultiplierDataKey"}));
    EXPECT_EQ(record[2][0], json::array({true}));
    // A boost stores three values: bought, waiting and the start time. An untouched one has null
    // for the time.
    EXPECT_EQ(record[2][1], json::parse("[false, false, null]"));

    auto& restored = row<LongTapMarketItem>(LONG_TAP);
    EXPECT_TRUE(restored.isBought());
    EXPECT_TRUE(restored.getBoughtMark());
    EXPECT_TRUE(Modificators::getInstance().isAvailableLongTap());

    game().getMoneyCounter().addMoney(1e6);
    auto& view = *game().getBusinessesPanel().getBusinessesView().front();
    const auto b = view.getUpgradeButton()->bounds(nullptr);
    // Held still for 40 frames with a single press, so the levels beyond the first upgrade have to
    // come from the repetition that the restored purchase allows.
    h->down(b.x + b.width / 2, b.y + b.height / 2);
    h->frames(40);
    h->up(b.x + b.width / 2, b.y + b.height / 2);
    EXPECT_GE(business().getLevel(), 7);
}

TEST_F(Shop, StoredArraysOfTheWrongShapeLeaveTheRowsUnboughtAndAWaitIsNeverLongerThanItsOwn) {
    struct Case {
        std::string longTap, click;  // AGO, EARLIER and LATER stand for times around the restart
        bool bought;
        double leftMs;  // of the waiting period, 0 when the row is not waiting
    };
    const Case cases[] = {
        {"[1]", "[true, true]", false, 0},                 // a number for a flag; too short
        {"[true, true]", "[1, true, AGO]", false, 0},      // too long; a number for a flag
        {"\"yes\"", "[true, \"soon\", AGO]", false, 0},    // not an array; a text inside
        {"[]", "[true, true, false]", false, 0},           // empty; a flag for the time
        {"[false]", "[false, true, AGO]", false, 0},       // not bought
        {"[true]", "[true, true, null]", true, 0},         // no time at all: ready
        {"[true]", "[true, false, EARLIER]", true, 0},     // bought, not waiting: ready
        {"[true]", "[true, true, LATER]", true, 120'000},  // in the future: the whole wait, no more
        {"[true]", "[true, true, AGO]", true, 20'000},     // 100 s of 120 gone: 20 s left
    };
    // Makes sure that the store exists with its full list of records before the loop starts to
    // rewrite one of them.
    game().getSaver().save();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.longTap + " / " + c.click);
        std::string click = c.click;
        // Taken anew for each case, since the clock moves on. The words in the array are replaced
        // by numbers: AGO becomes now minus 100,000 ms.
        const double now = h->now();
        for (const auto& [name, time] : {std::pair{"AGO", now - 100'000}, std::pair{"EARLIER", now - 5'000},
                                         std::pair{"LATER", now + 1e9}})
            if (const auto at = click.find(name); at != std::string::npos)
                click.replace(at, std::string(name).size(), std::to_string(time));
        std::ifstream in(h->storePath());
        json doc = json::parse(in);
        // Closed before writeStore writes to the same path.
        in.close();
        // Replaces the market record alone, so the other records stay as the game saved them. The
        // new one names two rows; the other boosts find no key of their own.
        for (auto& r : doc["aSimpleData"])
            if (r[0] == MarketPanel::DATA_KEY)
                r = json::parse(
                    "[\"marketPanelData\", [\"longTapMarketItem\", \"clickMultiplierDataKey\"], [" +
                    c.longTap + ", " + click + "]]");
        tallyhaven::testing::writeStore(*h, doc["aSimpleData"]);
        h->killAndRestart();
        auto& longTap = row<LongTapMarketItem>(LONG_TAP);
        auto& power = boost(POWER_CLICK);
        // One flag serves both rows, so each case has to spoil or keep both arrays together.
        EXPECT_EQ(longTap.isBought(), c.bought);
        EXPECT_EQ(Modificators::getInstance().isAvailableLongTap(), c.bought);
        EXPECT_EQ(power.isBought(), c.bought);
        EXPECT_EQ(power.getIsReload(), c.leftMs > 0);
        EXPECT_EQ(power.getIsReady(), c.bought && c.leftMs == 0);
        if (c.leftMs > 0) {
            EXPECT_NEAR(power.getTimer().delay(), c.leftMs, 100);
            // The tolerance above would let the wait run 100 ms over; this sets the hard limit,
            // which matters for a start time in the future.
            EXPECT_LE(power.getTimer().delay(), 120'000);
        }
        EXPECT_FALSE(boost(MORE_PROFIT).isBought());  // no key for it: untouched
        // Whatever was read, the next save writes arrays of the right shape again.
        game().getSaver().save();
    }
}

// 1e400 is no number a store can hold: it costs the start time (no wait), never the 12 stars paid.
TEST_F(Shop, ABoughtBoostWhoseStartTimeIsDamagedStaysBoughtAndReady) {
    // The stream is a temporary, so the file is written out and closed at the end of this
    // statement, before the restart reads it.
    std::ofstream(h->storePath())
        << R"({"aSimpleData": [["marketPanelData", ["clickMultiplierDataKey"], [[true, true, 1e400]]]]})";
    h->killAndRestart();
    auto& power = boost(POWER_CLICK);
    EXPECT_TRUE(power.isBought());
    EXPECT_TRUE(power.getIsReady());
    EXPECT_FALSE(power.getIsReload());
}

TEST_F(Shop, RowsStackOnTheirHeightsAgainWhenATextChangesAndFollowTheBanner) {
    // Each row has to begin where the one above ends, and the backing and the space below have to
    // end with the last row. It runs before and after the texts change, so rows that kept their
    // old places would be caught.
    auto checkStack = [&] {
        const auto& items = shop().getMarketItems();
        for (std::size_t i = 1; i < items.size(); ++i)
            EXPECT_DOUBLE_EQ(items[i]->y(), items[i - 1]->y() + items[i - 1]->getHeight()) << i;
        const double bottom = items.back()->y() + items.back()->getHeight();
        EXPECT_DOUBLE_EQ(shop().getBacking()->height(), bottom);
        EXPECT_DOUBLE_EQ(shop().getBottomSpace()->y(), bottom);
    };
    checkStack();
    std::vector<double> before;
    // Heights are copied as numbers, because the same row objects are laid out again when the
    // language changes.
    for (const auto& item : shop().getMarketItems()) before.push_back(item->getHeight());
    AppStrings::setLang(AppStrings::RU);
    game().getLangUpdater().updateLang();
    EXPECT_EQ(shop().getTitle()->text(), "Магазин");
    // It is enough that one row grows; without that, the second check of the stack would prove
    // nothing new.
    bool grew = false;
    for (std::size_t i = 0; i < before.size(); ++i)
        grew |= shop().getMarketItems()[i]->getHeight() > before[i];
    EXPECT_TRUE(grew);  // the Russian texts are longer
    checkStack();

    const double top = shop().getLayout()->y();
    game().changeSizeForBanner();
    EXPECT_DOUBLE_EQ(shop().getLayout()->y(), top + 45);
    EXPECT_DOUBLE_EQ(shop().getScroll()->viewportHeight(), 313);
    EXPECT_DOUBLE_EQ(bar().y(), 540);  // the bottom bar stays where it is
}

TEST_F(Shop, TwoSavingRowsWithOneKeyFailTheSave) {
    auto& rt = h->runtime();
    // The bundle and the animator are declared before the panel that uses them, so they are
    // destroyed after it.
    BundleForMarketItems bundle(game().getMoneyCounter(), stars(), game().getBusinessesPanel(), rt.timers());
    ShowAnimator animator(rt.tweener());
    MarketPanel panel(960, animator, bundle);
    // The panel saves without error as built, so the failure below comes from the row added next,
    // which repeats the key of the panel's own click boost.
    EXPECT_NO_THROW(panel.getData());
    panel.addMarketItem(std::make_shared<ClickMultiplierMarketItem>(bundle, 260));
    // Caught by hand because the message is compared as well; ADD_FAILURE covers the case in which
    // nothing is thrown.
    try {
        panel.getData();
        ADD_FAILURE() << "no error";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "MarketPanel: 2 or more market items have same dataArrayKey.");
    }
}

TEST_F(Shop, AnExchangeShowsWhatATapPaysEvenWhenTheIncomeChangesWhileTheShopIsOpen) {
    hireFirstManager();
    // Enough for one speed boost and two exchanges, the three purchases made below.
    stars().addStars(SpeedMultiplierMarketItem::STAR_COST + 2 * ExchangerMarketItem::STAR_COST);
    openShop();
    auto& exchange = row<ExchangerMarketItem>(EXCHANGE);
    // Takes the text after the last "+$ " in the description; the 3 is the length of that marker.
    auto shown = [&] {
        const std::string text = exchange.getDescription()->text();
        return text.substr(text.rfind("+$ ") + 3);
    };
    std::vector<double> paid;
    double last = game().getMoneyCounter().getExactMoney();
    auto sub = game().getMoneyCounter().addEventListener(MoneyCounter::MONEY_CHANGED, [&] {
        paid.push_back(game().getMoneyCounter().getExactMoney() - last);
        last = game().getMoneyCounter().getExactMoney();
    });
    // A tap pays what the row says, also after the income grew or fell under the open shop: Speed
    // working sets the managed lines five times faster for 15 s, then back.
    auto tapPaysWhatIsShown = [&] {
        const std::string before = shown();
        // Compares the text on the row with a fresh calculation, so a row that was not redrawn
        // after the income changed fails here, before the tap.
        EXPECT_EQ(before, LargeNumbers::getStringOfNumber(exchange.getExchangeAmount()));
        paid.clear();
        tapButton(exchange);
        // Sums are compared as formatted text, since the row shows the formatted figure and not
        // the exact number. Any matching payment will do, as the manager may pay in during the
        // same frames.
        EXPECT_TRUE(std::any_of(paid.begin(), paid.end(),
                                [&](double p) { return LargeNumbers::getStringOfNumber(p) == before; }))
            << "shown +$ " << before;
    };
    tapButton(boost(SPEED_WORKING));
    tapButton(boost(SPEED_WORKING));
    ASSERT_EQ(Modificators::getInstance().getSpeedMultiplier(), 5);
    // Gives the open row a second to follow the changed income before it is read.
    h->runFor(1000);
    tapPaysWhatIsShown();
    // With the second already run, this is 16 s after activation, past the 15 s of the boost.
    runTo(h->now() + 15'000);
    ASSERT_EQ(Modificators::getInstance().getSpeedMultiplier(), 1);
    h->runFor(1000);
    tapPaysWhatIsShown();
}
