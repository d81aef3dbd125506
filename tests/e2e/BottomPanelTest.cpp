/*
 * Drives the bar at the bottom of the screen with touches and checks which panel a press opens and
 * closes, when the buttons pulse for news, and how the texts for earned points fly. The first
 * group puts a second bar on the game's stage, wired to panels that write their calls into one
 * shared log, so the order of calls across panels can be compared. The rest uses the game's own
 * bar with the real panels and counters behind it. Frames are run for chosen spans to catch pulses
 * and flights part way.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/display/Quad.h"
#include "engine/display/TextField.h"
#include "engine/platform/Runtime.h"
#include "game/GameDisplay.h"
#include "game/gameDisplay/MoneyCounter.h"
#include "game/gameDisplay/PointsCounter.h"
#include "game/gameDisplay/SoundPlayerNames.h"
#include "game/gameDisplay/animations/FlashAnimRepeated.h"
#include "game/gameDisplay/bottomPanel/BottomPanelView.h"
#include "game/gameDisplay/bottomPanel/IPanelForBottomPanel.h"
#include "game/gameDisplay/businessPanel/BusinessesPanel.h"
#include "game/gameDisplay/businessPanel/businessView/BusinessView.h"
#include "game/gameDisplay/missionsPanel/MissionsPanel.h"
#include "game/gameDisplay/missionsPanel/missionsItems/ClickerMission.h"
#include "support/FirstStart.h"
#include "support/GameHarness.h"

using namespace tallyhaven;
using tallyhaven::testing::GameHarness;
using tallyhaven::testing::getPastFirstStart;
using Bar = BottomPanelView;

namespace {

// A panel that only writes down what the bar asks of it.
struct LoggingPanel : IPanelForBottomPanel {
    // The log is held by reference and shared by the panels of a test, so it must outlive them.
    LoggingPanel(std::string n, std::vector<std::string>& l) : name(std::move(n)), log(l) {}
    bool hasNewAvailables() override {
        log.push_back(name + "?");
        return news;
    }
    void show() override { log.push_back(name + ".show"); }
    void hide() override { log.push_back(name + ".hide"); }
    std::string name;
    std::vector<std::string>& log;
    bool news = false;
};

// A second bar over the game's own, on the real stage, driving four logging panels; touched
// through the real hit testing.
struct BarWithPanels : ::testing::Test {
    GameHarness h;
    std::vector<std::string> log;
    LoggingPanel buySell{"buySell", log}, market{"market", log}, missions{"missions", log},
        roulette{"roulette", log};
    std::shared_ptr<Bar> bar;

    void SetUp() override {
        getPastFirstStart(h);
        auto& rt = h.runtime();
        bar = std::make_shared<Bar>(960, &buySell, &market, &missions, &roulette, h.game().getPointsCounter(),
                                    rt.tweener(), rt.timers(), rt.random());
        bar->setY(540);
        rt.stage()->addChild(bar);
        h.frames(1);
        log.clear();
        h.clearSounds();
    }
    // The bar was given plain pointers to the panels, which are destroyed before the harness and
    // its stage. It leaves the stage here so that it is not run once they are gone.
    void TearDown() override { bar->removeFromParent(); }

    void press(int button) {
        h.tapOn(*bar->getButtons()[button]);
        h.frames(2);  // the press effect is over
    }
    // The calls in their order without the questions, which come once a second and could fall into
    // any press.
    std::vector<std::string> shownAndHidden() const {
        std::vector<std::string> out;
        for (const auto& entry : log)
            if (entry.back() != '?') out.push_back(entry);
        return out;
    }
    void expectMarkOn(int button) const {
        for (int i = 0; i < Bar::NUM_BUTTONS; ++i)
            EXPECT_DOUBLE_EQ(bar->getBack(i)->alpha(),
                             i == button ? Bar::SELECTED_ALPHA : Bar::UNSELECTED_ALPHA)
                << "button " << i;
    }
};

using Strings = std::vector<std::string>;

}  // namespace

TEST_F(BarWithPanels, EachButtonShowsItsPanelOnceAndHidesTheOneBeforeFirst) {
    EXPECT_DOUBLE_EQ(bar->getBack(Bar::BUSINESSES)->alpha(), Bar::START_ALPHA);
    struct Step {
        int button;
        Strings calls;
        IPanelForBottomPanel* shown;
    };
    // Each row starts from what the row before left open, so the rows cannot be reordered:
    // missions expects market.hide because the market is still open from two presses earlier. On a
    // change of panel hide comes before show, and nullptr stands for no open panel.
    const Step steps[] = {
        {Bar::BUSINESSES, {}, nullptr},  // nothing open: only the mark moves
        {Bar::MARKET, {"market.show"}, &market},
        {Bar::MARKET, {}, &market},  // the second press only clicks
        {Bar::MISSIONS, {"market.hide", "missions.show"}, &missions},
        {Bar::BUY_SELL, {"missions.hide", "buySell.show"}, &buySell},
        {Bar::ROULETTE, {"buySell.hide", "roulette.show"}, &roulette},
        {Bar::BUSINESSES, {"roulette.hide"}, nullptr},
        {Bar::BUSINESSES, {}, nullptr},
    };
    int n = 0;
    for (const auto& s : steps) {
        SCOPED_TRACE("step " + std::to_string(n++));
        log.clear();
        h.clearSounds();
        press(s.button);
        EXPECT_EQ(shownAndHidden(), s.calls);
        EXPECT_EQ(bar->getCurPanel(), s.shown);
        // Exactly one: the game's own bar lies under this one at the same place and would click
        // too if the touch reached it.
        EXPECT_EQ(h.plays(SoundPlayerNames::SOUND_CLICK_4), 1);
        expectMarkOn(s.button);
    }
}

TEST_F(BarWithPanels, PulsesFollowTheNewsAndRestartInStepWhenTheCountChanges) {
    h.runFor(1000);
    // Asked once a second, in the order buy/sell, shop, roulette, tasks, then once more each.
    EXPECT_EQ(log, (Strings{"buySell?", "market?", "roulette?", "missions?", "buySell?", "market?",
                            "roulette?", "missions?"}));
    for (int i = 1; i < Bar::NUM_BUTTONS; ++i) EXPECT_FALSE(bar->getFlash(i).isRunning());

    market.news = true;
    h.runFor(1000);
    EXPECT_TRUE(bar->getFlash(Bar::MARKET).isRunning());
    EXPECT_FALSE(bar->getFlash(Bar::ROULETTE).isRunning());
    h.runFor(600);  // the shop's pulse is part way up
    // The shop's pulse is under way while the roulette's has not begun, so the two would be out of
    // step if the second merely joined in.
    const double marketAlpha = bar->getFlash(Bar::MARKET).getRect()->alpha();
    EXPECT_GT(marketAlpha, 0);

    // A second panel gains news: both pulses start again together.
    roulette.news = true;
    h.runFor(1000);
    ASSERT_TRUE(bar->getFlash(Bar::ROULETTE).isRunning());
    // From where each stood, both rose to the peak in the same half second and now fall together.
    h.runFor(500);
    EXPECT_LT(bar->getFlash(Bar::MARKET).getRect()->alpha(), 0.7);
    EXPECT_NEAR(bar->getFlash(Bar::MARKET).getRect()->alpha(),
                bar->getFlash(Bar::ROULETTE).getRect()->alpha(), 1e-9);

    roulette.news = false;
    market.news = false;
    // With no news left the pulse does not just stop where it is: the flash is hidden as well.
    h.runFor(1000);
    EXPECT_FALSE(bar->getFlash(Bar::MARKET).isRunning());
    EXPECT_FALSE(bar->getFlash(Bar::MARKET).visible());
}

TEST(BottomPanel, BusinessesWithNoPanelOpenOnlyMovesTheMarkAndClicks) {
    GameHarness h;
    getPastFirstStart(h);
    auto& bar = *h.game().getBottomPanelView();
    // The bar's origin is its bottom edge, at the foot of the screen, and its parts lie at
    // negative y.
    EXPECT_DOUBLE_EQ(bar.y(), 540);
    EXPECT_DOUBLE_EQ(bar.getButtons()[Bar::MISSIONS]->x(), 4 * 960 / 5.0);
    // The bar's green, beside a picture, at the bottom edge of the screen.
    const std::uint32_t green = h.pixel(40, 530);
    // Red starts at bit 16, green at bit 8 and blue at bit 0. Green must lead both others by more
    // than 40, which leaves room for small changes of shade.
    EXPECT_GT(int((green >> 8) & 0xFF), int(green >> 16) + 40);
    EXPECT_GT(int((green >> 8) & 0xFF), int(green & 0xFF) + 40);
    for (int button : {Bar::BUSINESSES, Bar::BUSINESSES}) {
        h.clearSounds();
        h.tapOn(*bar.getButtons()[button]);
        h.frames(2);
        EXPECT_EQ(bar.getCurPanel(), nullptr);
        EXPECT_EQ(h.plays(SoundPlayerNames::SOUND_CLICK_4), 1);
        for (int i = 0; i < Bar::NUM_BUTTONS; ++i)
            EXPECT_DOUBLE_EQ(bar.getBack(i)->alpha(),
                             i == button ? Bar::SELECTED_ALPHA : Bar::UNSELECTED_ALPHA);
    }
    h.runFor(2000);
    EXPECT_FALSE(bar.getFlash(Bar::MISSIONS).isRunning());
}

TEST(BottomPanel, EveryTapSendsAPointsTextUpFromTheTasksButtonAndAnEighthReusesTheFirst) {
    GameHarness h;
    getPastFirstStart(h);
    auto& bar = *h.game().getBottomPanelView();
    auto& row = *h.game().getBusinessesPanel().getBusinessesView().front();
    const auto& texts = bar.getPointsTexts();
    ASSERT_EQ(texts.size(), 7u);
    auto onScreen = [&] {
        int n = 0;
        for (const auto& tf : texts) n += tf->parent() == &bar;
        return n;
    };
    // The bar's top edge is at -HEIGHT. A flight starts POINTS_TEXT_Y below it, and a smaller y is
    // higher up.
    const double startY = -Bar::HEIGHT + Bar::POINTS_TEXT_Y;
    for (int i = 0; i < 7; ++i) {
        h.tapOn(*row.getBackForMain());
        EXPECT_EQ(texts[i]->text(), "+2");
        // x is the left edge, so half the width leads to the middle, which may lie from 10 left of
        // the button's centre up to, but not at, 10 right of it.
        const double middle = texts[i]->x() + Bar::POINTS_TEXT_WIDTH / 2;
        EXPECT_GE(middle, bar.getMissionsCenterX() - 10);
        EXPECT_LT(middle, bar.getMissionsCenterX() + 10);
        // Above everything of the bar.
        EXPECT_EQ(bar.getChildIndex(texts[i].get()), bar.numChildren() - 1);
    }
    EXPECT_EQ(onScreen(), 7);
    EXPECT_LT(texts[0]->y(), startY - 5);  // well on its way up
    EXPECT_LT(texts[0]->alpha(), 1);

    h.tapOn(*row.getBackForMain());
    // Still seven: the eighth tap takes the text that started first out of its flight instead of
    // adding another.
    EXPECT_EQ(onScreen(), 7);
    // Started again from the bottom (a tap lasts two frames), under all the others.
    EXPECT_NEAR(texts[0]->y(), startY, 2);
    EXPECT_GT(texts[0]->alpha(), 0.95);
    EXPECT_GT(texts[0]->y(), texts[6]->y());

    h.runFor(1100);
    EXPECT_EQ(onScreen(), 0);
    // A finished text leaves the bar but keeps the height and alpha of its last moment, so both
    // can still be read here.
    EXPECT_NEAR(texts[0]->y(), startY - Bar::POINTS_RISE, 1e-9);
    EXPECT_NEAR(texts[0]->alpha(), Bar::POINTS_END_ALPHA, 1e-9);
}

TEST(BottomPanel, StartingFromASaveShowsNoPointsText) {
    GameHarness h;
    getPastFirstStart(h);
    h.game().getPointsCounter().addPoints(40);
    h.restart();
    getPastFirstStart(h);
    // Shows that the 40 points did come back from the save, so the missing texts are not for want
    // of anything loaded.
    EXPECT_EQ(h.game().getPointsCounter().getPointsInfo(), 40);
    for (const auto& tf : h.game().getBottomPanelView()->getPointsTexts()) EXPECT_EQ(tf->parent(), nullptr);
}

TEST(BottomPanel, PointsEarnedAtOneMomentRiseOneAboveTheOtherAndNeverOnTopOfEachOther) {
    GameHarness h;
    getPastFirstStart(h);
    auto& bar = *h.game().getBottomPanelView();
    std::vector<std::shared_ptr<engine::TextField>> flying;
    // Takes the texts in the order the bar keeps them, not by height. It has to run again after
    // each payment, since the list does not follow the bar by itself.
    auto collect = [&] {
        flying.clear();
        for (const auto& tf : bar.getPointsTexts())
            if (tf->parent() == &bar) flying.push_back(tf);
    };
    // Compares each pair once, by height only. Two texts are apart when one ends at or above the
    // line where the other begins: -60 to -40 and -40 to -20 touch and pass. The 1e-9 absorbs
    // rounding.
    auto expectApart = [&](const char* when) {
        for (std::size_t i = 0; i < flying.size(); ++i)
            for (std::size_t j = i + 1; j < flying.size(); ++j) {
                const auto a = flying[i]->bounds(&bar), b = flying[j]->bounds(&bar);
                EXPECT_TRUE(a.bottom() <= b.y + 1e-9 || b.bottom() <= a.y + 1e-9)
                    << when << ": \"" << flying[i]->text() << "\" over \"" << flying[j]->text() << "\" "
                    << a.y << " " << b.y;
            }
    };
    // The tap that completes the clicker task: its own +2 and the task's reward, in one moment.
    const ClickerMission* clicker = nullptr;
    for (const auto& item : h.game().getMissionsPanel()->getMissionsItems())
        if (auto* c = dynamic_cast<const ClickerMission*>(item.get())) clicker = c;
    ASSERT_TRUE(clicker);
    while (clicker->getClicksCounter() < ClickerMission::needClicks - 1) h.tap(5, 300);  // empty space
    // Lets the texts of those taps finish, so only what the next tap sends is in flight when it is
    // counted.
    h.runFor(1100);
    h.tapOn(*h.game().getBusinessesPanel().getBusinessesView().front()->getBackForMain());
    ASSERT_TRUE(clicker->isComplete());
    collect();
    ASSERT_EQ(flying.size(), 2u);
    expectApart("a tap and its task");

    // One payment carries the balance past all four money goals: four rewards in one moment.
    h.runFor(1100);
    // Paid straight into the counter, without a tap, so no +2 joins the four rewards.
    h.game().getMoneyCounter().addMoney(2e12);
    collect();
    ASSERT_EQ(flying.size(), 4u);
    EXPECT_EQ(flying[0]->text(), "+350");
    EXPECT_EQ(flying[3]->text(), "+1750");
    // The first starts where every text starts, the later ones a line above each other.
    EXPECT_DOUBLE_EQ(flying[0]->y(), -Bar::HEIGHT + Bar::POINTS_TEXT_Y);
    expectApart("at once");
    // Half a second is still within the flight, so the spacing is checked while the texts move
    // too.
    h.runFor(500);
    expectApart("on the way up");
}
