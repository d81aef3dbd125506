// The layout check over the states a player reaches, in both languages, with and without the
// banner: no two texts overlap, none leaves the row, card, tile, button or bar it belongs to.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <string>

#include "MiniGames.h"
#include "engine/display/Image.h"
#include "engine/display/ScrollContainer.h"
#include "engine/display/Stage.h"
#include "engine/platform/Runtime.h"
#include "game/AppStrings.h"
#include "game/GameDisplay.h"
#include "game/gameDisplay/BannerController.h"
#include "game/gameDisplay/FirstLangSelect.h"
#include "game/gameDisplay/MoneyCounter.h"
#include "game/gameDisplay/OfflineProfitPanel.h"
#include "game/gameDisplay/StarsCounter.h"
#include "game/gameDisplay/TopPanelView.h"
#include "game/gameDisplay/bottomPanel/BottomPanelView.h"
#include "game/gameDisplay/businessPanel/Business.h"
#include "game/gameDisplay/businessPanel/BusinessesPanel.h"
#include "game/gameDisplay/businessPanel/businessView/BusinessView.h"
#include "game/gameDisplay/businessPanel/controlPanel/BusinessControlPanelView.h"
#include "game/gameDisplay/buySellPanel/BuySellGameView.h"
#include "game/gameDisplay/buySellPanel/BuySellPanel.h"
#include "game/gameDisplay/marketPanel/MarketPanel.h"
#include "game/gameDisplay/missionsPanel/MissionsPanel.h"
#include "game/gameDisplay/roulettePanel/RoulettePanel.h"
#include "game/gameDisplay/roulettePanel/rouletteGameView/PercentButtons.h"
#include "game/gameDisplay/roulettePanel/rouletteGameView/RouletteGameView.h"
#include "game/gameDisplay/settings/Settings.h"
#include "game/updateLangSystem/LangUpdater.h"
#include "game/utils/LargeNumbers.h"
#include "game/utils/TextButton.h"
#include "game/utils/tutorialMaster/TutorialMaster.h"
#include "game/utils/tutorialMaster/tutorials/SimpleTutorial.h"
#include "support/FirstStart.h"
#include "support/GameHarness.h"
#include "support/Readability.h"

namespace tallyhaven::testing {
namespace {

constexpr double BANNER_DELAY_MS = 180'000;
// On a phone, the least a player reads without strain and the least a thumb hits surely.
constexpr double MIN_TEXT_PX = 11;
constexpr double MIN_TOUCH_PX = 40;

// Every fault the check finds, a line each.
std::string lines(const std::vector<std::string>& faults) {
    std::string all;
    for (const auto& fault : faults) all += fault + "\n";
    return all;
}

struct Case {
    std::string_view lang;
    bool banner;
    // A phone held sideways, where the game is zoomed ("Large"); none: the default screen.
    engine::PixelSize phone{};
};

std::string phoneName(const Case& c) {
    return c.phone.width == 0 ? "" : std::to_string(c.phone.width) + "x" + std::to_string(c.phone.height);
}

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.lang << (c.banner ? " with the banner" : " without the banner");
    if (c.phone.width != 0) *os << " at " << phoneName(c);
}

std::string caseName(const ::testing::TestParamInfo<Case>& info) {
    return std::string(info.param.lang == AppStrings::EN ? "English" : "Russian") +
           (info.param.banner ? "WithBanner" : "WithoutBanner") + phoneName(info.param);
}

GameHarness::Options optionsFor(const Case& c) {
    GameHarness::Options o;
    if (c.phone.width != 0) o.device = c.phone;
    return o;
}

class Layout : public ::testing::TestWithParam<Case> {
  protected:
    Layout() : h(optionsFor(GetParam())) {}

    std::string_view lang() const { return GetParam().lang; }
    bool banner() const { return GetParam().banner; }

    // Past the first start, in the case's language; with the banner, in a later run, where the
    // banner and its shift are there from the start.
    void play() {
        getPastFirstStart(h, lang());
        if (banner()) {
            h.tapOn(*h.game().getTopPanelView()->getSaveButton());
            h.restart(1000);
            h.frames(2);
            ASSERT_TRUE(h.game().getBannerController().visible());
        }
        setLang(lang());
    }

    void setLang(std::string_view code) {
        AppStrings::setLang(code);
        h.game().getLangUpdater().updateLang();
        h.frames(1);
    }

    // Checks the screen as it stands, in the case's language and then in the other one.
    void check(const std::string& state) {
        checkNow(state);
        const auto other = lang() == AppStrings::EN ? AppStrings::RU : AppStrings::EN;
        setLang(other);
        checkNow(state);
        setLang(lang());
    }

    // LAYOUT_SHOTS=DIR also keeps a picture of every state checked, to look at.
    void checkNow(const std::string& state) {
        std::string where = state + ", " + AppStrings::getCurLang() + (banner() ? ", banner" : "");
        if (GetParam().phone.width != 0) where += ", " + phoneName(GetParam());
        EXPECT_EQ(lines(h.layoutFaults()), "") << where;
        if (GetParam().phone.width != 0) checkReadable(where);
        if (const char* dir = std::getenv("LAYOUT_SHOTS")) {
            std::string file = where;
            for (char& c : file)
                if (c == ' ' || c == ',' || c == '/') c = '_';
            h.screenshot(std::string(dir) + "/" + file + ".png");
        }
    }

    // On a phone the zoomed screen keeps every text and every touch area at a size a player
    // reads and hits. READABILITY=1 prints the figures of every state.
    void checkReadable(const std::string& where) {
        auto& stage = *h.runtime().stage();
        const auto r = Readability::measure(stage, GetParam().phone.height / stage.stageHeight());
        EXPECT_GE(r.minTextPx, MIN_TEXT_PX) << where << ": " << r.smallestText;
        EXPECT_GE(r.minTouchPx, MIN_TOUCH_PX) << where << ": " << r.smallestTouch;
        if (std::getenv("READABILITY"))
            std::printf("readability | %s | text %.1f px %s | touch %.1f px %s\n", where.c_str(), r.minTextPx,
                        r.smallestText.c_str(), r.minTouchPx, r.smallestTouch.c_str());
    }

    void checkScrolled(const std::string& state, engine::ScrollContainer& scroll) {
        scroll.setScrollY(0);
        h.frames(1);
        check(state);
        scroll.setScrollY(scroll.maxScrollY());
        h.frames(1);
        check(state + ", scrolled down");
        scroll.setScrollY(0);
        h.frames(1);
    }

    Business& business(int i) { return *h.game().getBusinessesPanel().getBusinesses()[i]; }
    BusinessView& row(int i) { return *h.game().getBusinessesPanel().getBusinessesView()[i]; }
    void giveMoney(double amount) { h.game().getMoneyCounter().addMoney(amount); }

    // Every business open, each upgraded until its next level costs at least `cost`.
    void openAll(double cost) {
        h.game().getStarsCounter().addStars(100000);
        for (int i = 0; i < 9; ++i) {
            auto& b = business(i);
            giveMoney(b.getUnlockCost());
            b.onUnlockTouch();
            while (b.getUpgradeCost() < cost) {
                giveMoney(b.getUpgradeCost());
                b.onUpgradeTouch();
            }
        }
        settle();
    }

    // Lets the texts that fly on gains (experience over the icons, points over the bottom bar)
    // finish: the check looks at the screen at rest.
    void settle() { h.runFor(2000); }

    void showAllRows(const std::string& state) {
        auto& scroll = *h.game().getScroll();
        scroll.setScrollY(0);
        h.frames(1);
        check(state + ", top of the list");
        scroll.setScrollY(scroll.maxScrollY());
        h.frames(1);
        check(state + ", bottom of the list");
        scroll.setScrollY(0);
        h.frames(1);
    }

    GameHarness h;
};

TEST_P(Layout, FirstStartDialogsAndBubbles) {
    h.frames(2);
    if (banner()) {
        // The banner comes three minutes into the first play, over whatever first-play dialog is up.
        h.tapOn(lang() == AppStrings::EN ? *h.game().getFirstSelectLang().getEnglishButton()
                                         : *h.game().getFirstSelectLang().getRussianButton());
        h.frames(2);
        h.tapOn(*h.game().getFirstTutorial()->getCloseButton());
        h.runFor(BANNER_DELAY_MS);
        ASSERT_TRUE(h.game().getBannerController().visible());
        check("the fill-line bubble after the banner came");
        return;
    }
    check("the language choice");
    h.tapOn(lang() == AppStrings::EN ? *h.game().getFirstSelectLang().getEnglishButton()
                                     : *h.game().getFirstSelectLang().getRussianButton());
    h.frames(2);
    check("the welcome box");
    h.tapOn(*h.game().getFirstTutorial()->getCloseButton());
    h.frames(2);
    auto& master = h.game().getTutorialMaster();
    for (const char* bubble : {"the fill-line bubble", "the upgrade bubble", "the icon bubble"}) {
        ASSERT_NE(master.getCurTutorial(), nullptr) << bubble;
        check(bubble);
        master.removeTutorial(master.getCurTutorial());
        h.frames(1);
    }
}

TEST_P(Layout, TheListOfNineRowsAtLargeAmounts) {
    play();
    check("the list at the start");
    for (double cost : {1e5, 1e8, 1e11, 1e15}) {
        openAll(cost);
        giveMoney(987'654'321.0 * cost);
        showAllRows("nine rows, upgrades at " + std::to_string(cost));
    }
    // Fast rows show income per second: managers and many levels make the lines fill in a blink.
    for (int i = 0; i < 9; ++i) {
        giveMoney(1e30);
        business(i).onManagerUnlockTouch();
    }
    for (int i = 0; i < 9; ++i)
        for (int n = 0; n < 40 && !row(i).isFast(); ++n) {
            giveMoney(1e30);
            business(i).onDecreaseTimeTouch();
            business(i).onUpgradeTouch();
        }
    settle();
    showAllRows("nine rows with managers");
}

TEST_P(Layout, TheControlPanelWithAndWithoutManagers) {
    play();
    auto& panel = h.game().getBusinessControlPanel();
    h.tapOn(*row(0).getIcon());
    h.frames(10);
    ASSERT_TRUE(panel.visible());
    check("the control panel, no managers");
    auto& scroll = *panel.getScroll();
    scroll.setScrollY(scroll.maxScrollY());
    h.frames(1);
    check("the control panel, no managers, scrolled down");
    h.tapOn(*panel.getCloseButton());

    // Every business, first with the cards that offer its managers, then with both hired.
    openAll(1e9);
    for (bool hired : {false, true})
        for (int i = 0; i < 9; ++i) {
            if (hired) {
                giveMoney(1e30);
                business(i).onManagerUnlockTouch();
                business(i).onOfflineManagerUnlockTouch();
            }
            auto& list = *h.game().getScroll();
            list.setScrollY(std::min(list.maxScrollY(), row(i).y() * row(i).parent()->scaleY()));
            h.frames(1);
            h.tapOn(*row(i).getIcon());
            h.frames(10);
            ASSERT_EQ(panel.getBusiness(), &business(i));
            const std::string state = "the control panel of business " + std::to_string(i) +
                                      (hired ? " with both managers" : " offering its managers");
            check(state);
            scroll.setScrollY(scroll.maxScrollY());
            h.frames(1);
            check(state + ", scrolled down");
            h.tapOn(*panel.getCloseButton());
        }
}

TEST_P(Layout, Settings) {
    play();
    h.tapOn(*h.game().getTopPanelView()->getSettingsButton());
    h.frames(10);
    ASSERT_TRUE(h.game().getSettings()->visible());
    check("settings");
}

TEST_P(Layout, TheOfflineSummary) {
    play();
    h.game().getStarsCounter().addStars(1000);
    for (int i = 0; i < 3; ++i) {
        giveMoney(1e15);
        business(i).onUnlockTouch();
        business(i).onManagerUnlockTouch();
        business(i).onOfflineManagerUnlockTouch();
    }
    h.tapOn(*h.game().getTopPanelView()->getSaveButton());
    h.killAndRestart(20 * 3600 * 1000.0);
    h.frames(4);
    ASSERT_TRUE(h.game().getOfflinePanel()->visible());
    setLang(lang());
    check("the offline summary");
}

TEST_P(Layout, TheShopTheTasksAndTheMiniGames) {
    play();
    h.game().getStarsCounter().addStars(50);
    pressBarButton(h, BottomPanelView::MARKET);
    checkScrolled("the shop", *h.game().getMarketPanel()->getScroll());
    pressBarButton(h, BottomPanelView::MISSIONS);
    checkScrolled("the tasks", *h.game().getMissionsPanel()->getScroll());
    openRoulette(h, false);
    check("the roulette, locked");
    openRoulette(h);
    h.frames(10);
    check("the roulette");
    openGold(h, false);
    check("the gold game, locked");
    openGold(h);
    h.frames(10);
    check("the gold game");
    pressBarButton(h, BottomPanelView::BUSINESSES);
    check("back to the businesses");
}

// Balances whose amounts are the longest of each form: grouped digits, each suffix, the power
// of ten.
constexpr std::array BALANCES{987'654'321.0, 987.654e9, 987.654e24, 1e30, 987.654e39, 1.2e300};

// The figures beside the chart grow with the balance: a purchase spends all of it.
TEST_P(Layout, TheGoldGameAfterPurchasesOfEveryMagnitude) {
    play();
    auto& view = openGold(h).getGameView();
    h.frames(10);
    auto& money = h.game().getMoneyCounter();
    for (double balance : BALANCES) {
        money.addMoney(balance - money.getMoneyInfo());
        h.tapOn(*view.getBuyButton());
        // A few steps of the rate: a profit or a loss of the purchase's own magnitude.
        h.runFor(3000);
        check("the gold game after buying for $ " + LargeNumbers::getStringOfNumber(balance));
        h.tapOn(*view.getSellButton());
        h.frames(1);
    }
}

// The bid and the prize of a spin on the whole balance, under the reels and in the payout table.
TEST_P(Layout, TheRouletteWithBidsOfEveryMagnitude) {
    play();
    auto& panel = openRoulette(h);
    auto& view = panel.getGameView();
    h.frames(10);
    auto& money = h.game().getMoneyCounter();
    for (double balance : BALANCES) {
        money.addMoney(balance - money.getMoneyInfo());
        h.tapOn(*view.getPercentButtons().getButton(PercentButtons::NUM_BUTTONS - 1));
        h.tapOn(*view.getPlayButton());
        h.runFor(6000);
        const std::string state =
            "the roulette after a spin on $ " + LargeNumbers::getStringOfNumber(balance);
        check(state);
        h.tapOn(*view.getSwitchButton());
        h.runFor(500);
        check(state + ", the payout table");
        h.tapOn(*view.getSwitchButton());
        h.runFor(500);
        h.tapOn(*view.getUpdateButton());
        h.frames(1);
    }
}

INSTANTIATE_TEST_SUITE_P(States, Layout,
                         ::testing::Values(Case{AppStrings::EN, false}, Case{AppStrings::RU, false},
                                           Case{AppStrings::EN, true}, Case{AppStrings::RU, true}),
                         caseName);

// The same screens zoomed on phones, where a player reads them at arm's length.
constexpr engine::PixelSize WIDE_PHONE{844, 390}, SMALL_PHONE{667, 375};
INSTANTIATE_TEST_SUITE_P(
    Large, Layout,
    ::testing::Values(Case{AppStrings::EN, false, WIDE_PHONE}, Case{AppStrings::RU, false, WIDE_PHONE},
                      Case{AppStrings::EN, true, WIDE_PHONE}, Case{AppStrings::RU, true, WIDE_PHONE},
                      Case{AppStrings::EN, false, SMALL_PHONE}, Case{AppStrings::RU, false, SMALL_PHONE},
                      Case{AppStrings::EN, true, SMALL_PHONE}, Case{AppStrings::RU, true, SMALL_PHONE}),
    caseName);

}  // namespace
}  // namespace tallyhaven::testing
