#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/audio/SilentAudioEngine.h"
#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/display/ScrollContainer.h"
#include "engine/display/TextField.h"
#include "engine/platform/Runtime.h"
#include "game/AppStrings.h"
#include "game/GameDisplay.h"
#include "game/gameDisplay/FirstLangSelect.h"
#include "game/gameDisplay/Modificators.h"
#include "game/gameDisplay/MoneyCounter.h"
#include "game/gameDisplay/PointsCounter.h"
#include "game/gameDisplay/SoundPlayerNames.h"
#include "game/gameDisplay/StarsCounter.h"
#include "game/gameDisplay/animations/FlashAnim.h"
#include "game/gameDisplay/animations/LoadAnim.h"
#include "game/gameDisplay/animations/SpeedUpAnim.h"
#include "game/gameDisplay/animations/UpgradeAnim.h"
#include "game/gameDisplay/businessPanel/Business.h"
#include "game/gameDisplay/businessPanel/BusinessesPanel.h"
#include "game/gameDisplay/businessPanel/businessView/BusinessView.h"
#include "game/gameDisplay/businessPanel/businessView/ExpTextPool.h"
#include "game/gameDisplay/businessPanel/businessView/SpeedMultiplierX.h"
#include "game/gameDisplay/businessPanel/controlPanel/BusinessControlPanelView.h"
#include "game/gameDisplay/lockScreens/LockViewForBusiness.h"
#include "game/gameDisplay/missionsPanel/MissionsSingleton.h"
#include "game/updateLangSystem/LangUpdater.h"
#include "game/utils/CachedLayer.h"
#include "game/utils/LargeNumbers.h"
#include "game/utils/TextButton.h"
#include "game/utils/tutorialMaster/TutorialMaster.h"
#include "game/utils/tutorialMaster/tutorials/DialogTutorialWithCutRect.h"
#include "game/utils/tutorialMaster/tutorials/SimpleTutorial.h"
#include "support/GameHarness.h"
#include "support/Shots.h"

using namespace tallyhaven;
using tallyhaven::testing::GameHarness;
using Row = BusinessView;

namespace {

enum Index { GAMBURGERS = 0, PIZZA = 1, SPACE_TRAVELS = 8 };

// The rows of the real game screen, touched through its hit testing.
struct Rows : ::testing::Test {
    std::unique_ptr<GameHarness> h;

    void SetUp() override {
        h = std::make_unique<GameHarness>();
        playFirstStart();
    }
    void TearDown() override {
        h.reset();
        AppStrings::setLang(AppStrings::RU);
    }
    // A first start as a player gets through it: English, the greeting closed. The first row's
    // three bubbles are queued after it; most tests here take them away.
    void playFirstStart() {
        GameDisplay& game = h->game();
        h->tapOn(*game.getFirstSelectLang().getEnglishButton());
        const engine::Rect close = game.getFirstTutorial()->getCloseButton()->bounds(nullptr);
        h->tap(close.x + close.width / 2, close.bottom() - 4);
    }
    void removeBubbles() {
        Row& r = row(GAMBURGERS);
        auto& master = h->game().getTutorialMaster();
        for (const auto* t : {r.getFillLineDialogTutorial().get(), r.getUpgradeClickDialogTutorial().get(),
                              r.getBusinessIconTutorial().get()})
            master.removeTutorial(t);
        ASSERT_FALSE(master.visible());
    }

    Row& row(int i) const { return *h->game().getBusinessesPanel().getBusinessesView().at(i); }
    Business& business(int i) const { return *h->game().getBusinessesPanel().getBusinesses().at(i); }
    MoneyCounter& money() const { return h->game().getMoneyCounter(); }

    // A point of a row, given in the row's own units, on the stage.
    engine::Point at(int i, double x, double y) const { return row(i).localToGlobal({x, y}); }
    engine::Point mainCentre(int i) const {
        return at(i, Row::MAIN_X + Row::MAIN_WIDTH / 2, Row::HEIGHT / 2);
    }
    engine::Point iconCentre(int i) const { return at(i, Row::ICON_X + Row::ICON_SIZE / 2, Row::HEIGHT / 2); }
    engine::Point buttonCentre(int i) const {
        const engine::Rect b = row(i).getUpgradeButton()->bounds(nullptr);
        return {b.x + b.width / 2, b.y + 12};
    }
    void tapAt(engine::Point p) { h->tap(p.x, p.y); }
    static std::string dollars(double amount) { return "$ " + LargeNumbers::getStringOfNumber(amount); }
    // Colours on screen pass through filtering; allow a step or two per channel.
    static bool near(std::uint32_t a, std::uint32_t b) {
        for (int shift : {16, 8, 0})
            if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > 3) return false;
        return true;
    }
    std::uint32_t pixelOf(int i, double x, double y) {
        const engine::Point p = at(i, x, y);
        return h->pixel(p.x, p.y);
    }
};

// The same, with the first-play bubbles out of the way.
struct PlayedRows : Rows {
    void SetUp() override {
        Rows::SetUp();
        removeBubbles();
    }
};

constexpr std::uint32_t GREEN = 0x5AAF00;  // the first business's colour

}  // namespace

TEST_F(PlayedRows, NineRowsStackedInTheScrollContainer) {
    const auto& rows = h->game().getBusinessesPanel().getBusinessesView();
    ASSERT_EQ(rows.size(), 9u);
    for (int i = 0; i < 9; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(&row(i).getBusiness(), &business(i));
        EXPECT_DOUBLE_EQ(row(i).y(), i * Row::HEIGHT);
        EXPECT_EQ(row(i).isLocked(), i != GAMBURGERS);
    }
    auto& scroll = *h->game().getScroll();
    EXPECT_DOUBLE_EQ(scroll.x(), (960 - Row::WIDTH) / 2);
    EXPECT_DOUBLE_EQ(scroll.y(), 47);
    EXPECT_DOUBLE_EQ(scroll.viewportHeight(), 446.5);
    EXPECT_DOUBLE_EQ(h->game().getBusinessesPanel().width(), Row::WIDTH);
    EXPECT_DOUBLE_EQ(scroll.maxScrollY(), 9 * Row::HEIGHT - 446.5);
    keepShot(*h, "rows_column");
    scroll.setScrollY(scroll.maxScrollY());
    h->frames(1);
    keepShot(*h, "rows_column_end");
    // Only the last row's lock view carries the golden dollar, and publishes it.
    EXPECT_EQ(MissionsSingleton::goldenDollar.lock(), row(SPACE_TRAVELS).getLockView()->getStarPicture());
    EXPECT_EQ(row(SPACE_TRAVELS).getLockView()->getStarCost()->text(), "9");
}

TEST(RowsColumn, ScaledToANarrowGameAreaAndCentredInAWideOne) {
    struct Case {
        engine::PixelSize device;
        double scale;
    };
    // 540 units high: 1672 x 2700 is 334.4 units wide (1.1 columns), 1824 x 2700 is 364.8 (1.2).
    for (const Case c : {Case{{1672, 2700}, 334.4 / Row::WIDTH}, Case{{1824, 2700}, 1}}) {
        GameHarness::Options o;
        o.device = c.device;
        GameHarness h(o);
        const double gameWidth = h.game().getGameWidth();
        auto& column = h.game().getBusinessesPanel();
        SCOPED_TRACE(gameWidth);
        EXPECT_DOUBLE_EQ(column.scaleX(), c.scale);
        EXPECT_DOUBLE_EQ(column.scaleY(), c.scale);
        EXPECT_NEAR(h.game().getScroll()->x(), (gameWidth - Row::WIDTH * c.scale) / 2, 1e-9);
    }
}

TEST_F(PlayedRows, TenTapsPayTwoAndEmptyTheLine) {
    Business& b = business(GAMBURGERS);
    const int points = h->game().getPointsCounter().getPointsInfo();
    for (int i = 1; i <= 9; ++i) {
        tapAt(mainCentre(GAMBURGERS));
        EXPECT_NEAR(row(GAMBURGERS).getLoadLine()->quadWidth(), Row::LINE_WIDTH * i / 10, 1e-9) << i;
    }
    EXPECT_DOUBLE_EQ(money().getExactMoney(), 0);
    tapAt(mainCentre(GAMBURGERS));
    EXPECT_DOUBLE_EQ(money().getExactMoney(), 2);
    EXPECT_DOUBLE_EQ(b.getFillPercent(), 0);
    EXPECT_FALSE(row(GAMBURGERS).getLoadLine()->visible());
    EXPECT_EQ(h->plays(SoundPlayerNames::SOUND_CLICK_2), 10);
    EXPECT_EQ(h->game().getPointsCounter().getPointsInfo(), points + 20);
    // Affordable now: the button takes the business colour.
    EXPECT_TRUE(row(GAMBURGERS).getUpgradeButton()->getIsUnlock());
}

TEST_F(PlayedRows, ATapThatTurnsIntoAScrollStillCountsOnce) {
    const engine::Point p = mainCentre(GAMBURGERS);
    h->down(p.x, p.y);
    h->move(p.x, p.y - 20);
    h->move(p.x, p.y - 40);
    h->up(p.x, p.y - 40);
    EXPECT_DOUBLE_EQ(business(GAMBURGERS).getFillPercent(), 10);
    EXPECT_EQ(h->plays(SoundPlayerNames::SOUND_CLICK_2), 1);
    EXPECT_GT(h->game().getScroll()->scrollY(), 0);
}

TEST_F(PlayedRows, ThePressAndReleaseUpgradesOnceAndRedrawsPriceAndLevel) {
    Row& r = row(GAMBURGERS);
    Business& b = business(GAMBURGERS);
    EXPECT_EQ(r.getLevelText()->text(), "1");
    EXPECT_EQ(r.getUpgradeCostText()->text(), "$ 2");
    // Grey and deaf below the price.
    EXPECT_FALSE(r.getUpgradeButton()->getIsUnlock());
    tapAt(buttonCentre(GAMBURGERS));
    EXPECT_EQ(b.getLevel(), 1);

    money().addMoney(1.4);  // affordability is judged on the shown, rounded balance
    EXPECT_FALSE(r.getUpgradeButton()->getIsUnlock());
    money().addMoney(0.6);
    EXPECT_TRUE(r.getUpgradeButton()->getIsUnlock());
    const engine::Point p = buttonCentre(GAMBURGERS);
    h->down(p.x, p.y);
    h->frames(30);  // without the long tap a hold does nothing more
    EXPECT_EQ(b.getLevel(), 1);
    h->up(p.x, p.y);
    EXPECT_EQ(b.getLevel(), 2);
    EXPECT_EQ(r.getLevelText()->text(), "2");
    EXPECT_EQ(r.getUpgradeCostText()->text(), dollars(b.getUpgradeCost()));
    EXPECT_EQ(r.getProfitText()->text(), dollars(b.getProfit()));
    EXPECT_EQ(h->plays(SoundPlayerNames::SOUND_CLICK_1), 1);
    EXPECT_FALSE(r.getUpgradeButton()->getIsUnlock());
    EXPECT_FALSE(r.isHoldRepeatRunning());

    // A release more than 5 units from the press was a scroll: no upgrade.
    money().addMoney(100);
    h->down(p.x, p.y);
    h->up(p.x, p.y + 6);
    EXPECT_EQ(b.getLevel(), 2);
    h->down(p.x, p.y);
    h->up(p.x, p.y - 5);
    EXPECT_EQ(b.getLevel(), 3);
}

TEST_F(PlayedRows, TheLongTapRepeatsOnEveryFifthFrameOfAStillHold) {
    Modificators::getInstance().changeLongTap(true);
    Business& b = business(GAMBURGERS);
    money().addMoney(1e6);
    const engine::Point p = buttonCentre(GAMBURGERS);
    // The handler's first call comes in the frame of the press, so the press and 16 more frames
    // are 17 calls: repeats at calls 7, 12 and 17, and one more at the release.
    h->down(p.x, p.y);
    h->frames(5);
    EXPECT_EQ(b.getLevel(), 1);
    h->frames(1);
    EXPECT_EQ(b.getLevel(), 2);
    h->frames(10);
    EXPECT_EQ(b.getLevel(), 4);
    EXPECT_TRUE(row(GAMBURGERS).isHoldRepeatRunning());
    h->up(p.x, p.y);
    EXPECT_EQ(b.getLevel(), 5);
    EXPECT_FALSE(row(GAMBURGERS).isHoldRepeatRunning());
    EXPECT_EQ(row(GAMBURGERS).getCounter(), -2);
    EXPECT_EQ(h->plays(SoundPlayerNames::SOUND_CLICK_1), 4);
    h->frames(20);
    EXPECT_EQ(b.getLevel(), 5);

    // A short tap upgrades exactly once with the long tap too.
    h->tap(p.x, p.y);
    EXPECT_EQ(b.getLevel(), 6);
}

TEST_F(PlayedRows, TheHoldSkipsItsBeatsWhileTheFingerIsAwayAndALateReleaseGivesNothing) {
    Modificators::getInstance().changeLongTap(true);
    Business& b = business(GAMBURGERS);
    money().addMoney(1e6);
    const engine::Point p = buttonCentre(GAMBURGERS);
    h->down(p.x, p.y);      // call 1
    h->frames(5);           // calls 2-6
    h->move(p.x, p.y + 6);  // call 7: the finger is away, the beat is skipped
    EXPECT_EQ(b.getLevel(), 1);
    h->frames(4);       // calls 8-11
    h->move(p.x, p.y);  // call 12: back within 5 units
    EXPECT_EQ(b.getLevel(), 2);
    h->move(p.x, p.y - 6);  // call 13
    h->frames(4);           // calls 14-17, the 17th skipped
    EXPECT_EQ(b.getLevel(), 2);
    h->up(p.x, p.y - 6);
    EXPECT_EQ(b.getLevel(), 2);
    EXPECT_FALSE(row(GAMBURGERS).isHoldRepeatRunning());
}

TEST_F(PlayedRows, TheHoldStopsWhenTheMoneyRunsOutAndTheReleaseThenBuysNothing) {
    Modificators::getInstance().changeLongTap(true);
    Business& b = business(GAMBURGERS);
    // Enough for the first two levels (2 and 3.946...), not the third.
    money().addMoney(7);
    const engine::Point p = buttonCentre(GAMBURGERS);
    h->down(p.x, p.y);
    h->frames(11);
    EXPECT_EQ(b.getLevel(), 3);
    EXPECT_TRUE(row(GAMBURGERS).isHoldRepeatRunning());
    h->frames(5);  // call 17: unaffordable, the repeat ends although the finger stays
    EXPECT_FALSE(row(GAMBURGERS).isHoldRepeatRunning());
    money().addMoney(100);  // affordable again before the release: it still buys nothing more
    h->frames(10);
    EXPECT_EQ(b.getLevel(), 3);
    h->up(p.x, p.y);
    EXPECT_EQ(b.getLevel(), 4);
}

TEST_F(PlayedRows, TheIconOpensTheControlPanelOnlyForATouchThatEndsWithinFiveUnits) {
    auto& panel = h->game().getBusinessControlPanel();
    const engine::Point p = iconCentre(GAMBURGERS);
    h->down(p.x, p.y);
    h->up(p.x, p.y + 6);
    EXPECT_FALSE(panel.visible());
    h->down(p.x, p.y);
    h->up(p.x, p.y - 6);
    EXPECT_FALSE(panel.visible());
    EXPECT_EQ(h->plays(SoundPlayerNames::SOUND_CLICK_1), 0);
    h->down(p.x, p.y);
    h->up(p.x, p.y + 5);
    EXPECT_TRUE(panel.visible());
    EXPECT_EQ(panel.getBusiness(), &business(GAMBURGERS));
    EXPECT_EQ(h->plays(SoundPlayerNames::SOUND_CLICK_1), 1);
}

TEST_F(PlayedRows, ATouchOnTheRowOutsideTheMainAreaIsNoTap) {
    for (double x : {Row::LEVEL_WIDTH / 2, Row::UPGRADE_X + 3, Row::ICON_X + 10}) {
        const engine::Point p = at(GAMBURGERS, x, 8);
        h->tap(p.x, p.y);
    }
    EXPECT_DOUBLE_EQ(business(GAMBURGERS).getFillPercent(), 0);
}

TEST_F(PlayedRows, TheFirstRowOnScreenAfterSomeTaps) {
    for (int i = 0; i < 5; ++i) tapAt(mainCentre(GAMBURGERS));
    h->runFor(1000);  // the flying texts have landed
    keepShot(*h, "rows_first");
    // Half the line in the business colour, the rest the dark groove.
    const double lineY = Row::LINE_Y + Row::LINE_HEIGHT / 2;
    EXPECT_PRED2(near, pixelOf(GAMBURGERS, Row::LINE_X + 5, lineY), GREEN) << std::hex;
    EXPECT_PRED2(near, pixelOf(GAMBURGERS, Row::LINE_X + 55, lineY), GREEN) << std::hex;
    EXPECT_PRED2(near, pixelOf(GAMBURGERS, Row::LINE_X + 62, lineY), Row::LINE_GROOVE_COLOR) << std::hex;
    EXPECT_PRED2(near, pixelOf(GAMBURGERS, Row::LINE_X + 115, lineY), Row::LINE_GROOVE_COLOR) << std::hex;
    // The experience slot is dark above its thin fill; the button is grey below its price.
    EXPECT_PRED2(near, pixelOf(GAMBURGERS, Row::EXP_X + 6, Row::EXP_Y + 3), Row::EXP_SLOT_COLOR) << std::hex;
    const engine::Rect button = row(GAMBURGERS).getUpgradeButton()->bounds(nullptr);
    EXPECT_PRED2(near, h->pixel(button.x + 3, button.y + 4), Row::BUTTON_LOCK_COLOR) << std::hex;
    for (int i = 0; i < 5; ++i) tapAt(mainCentre(GAMBURGERS));
    EXPECT_PRED2(near, h->pixel(button.x + 3, button.y + 4), GREEN) << std::hex;
    EXPECT_PRED2(near, pixelOf(GAMBURGERS, Row::LINE_X + 5, lineY), Row::LINE_GROOVE_COLOR) << std::hex;
}

TEST_F(PlayedRows, EveryExperienceGainFliesFromTheSharedPoolOfTen) {
    auto pool = Row::getExpTextPool();
    ASSERT_NE(pool, nullptr);
    Row& r = row(GAMBURGERS);
    tapAt(mainCentre(GAMBURGERS));
    ASSERT_EQ(pool->numInUse(), 1);
    EXPECT_EQ(pool->getLabel(0)->text(), "+2xp");
    const auto& first = pool->getHolder(0);
    EXPECT_EQ(first->parent(), r.getUnlockLayout().get());
    // Over the icon, from a random point between 20 and 50 units down, rising to 5.
    EXPECT_GE(first->x(), Row::ICON_X);
    EXPECT_LE(first->x() + pool->getLabel(0)->width(), Row::ICON_X + Row::ICON_SIZE + 1e-9);
    EXPECT_LT(first->y(), 50);
    // Set to full at the press and two frames (the press's and the release's) into its 0.2 s fade.
    EXPECT_NEAR(r.getExpFlash()->alpha(), 1 - 2.0 / 12, 1e-6);
    h->runFor(250);
    EXPECT_DOUBLE_EQ(r.getExpFlash()->alpha(), 0);  // faded in 0.2 s
    h->runFor(300);
    EXPECT_EQ(pool->numInUse(), 0);
    EXPECT_EQ(first->parent(), nullptr);

    // Eleven gains within half a second: never more than the ten labels fly, and every gain
    // shows its text (an earlier one it would cross gives way, see NewPlayerTest).
    for (int i = 0; i < 11; ++i) {
        tapAt(mainCentre(GAMBURGERS));
        EXPECT_LE(pool->numInUse(), 10);
        EXPECT_GE(pool->numInUse(), 1);
    }
    h->runFor(600);
    EXPECT_EQ(pool->numInUse(), 0);
    // With all ten in flight (elsewhere), a gain finds none free and shows no text.
    for (int i = 0; i < ExpTextPool::SIZE; ++i) ASSERT_EQ(pool->take(), i);
    tapAt(mainCentre(GAMBURGERS));
    for (int i = 0; i < ExpTextPool::SIZE; ++i) EXPECT_EQ(pool->getHolder(i)->parent(), nullptr);
    for (int i = 0; i < ExpTextPool::SIZE; ++i) pool->release(i);

    // An upgrade's 15 and a fractional gain read without trailing zeros.
    money().addMoney(2);
    tapAt(buttonCentre(GAMBURGERS));
    EXPECT_EQ(pool->getLabel(0)->text(), "+15xp");
}

TEST_F(PlayedRows, TheExperienceBarFillsUpwardAndALevelUpShowsTheBadge) {
    Row& r = row(GAMBURGERS);
    Business& b = business(GAMBURGERS);
    money().addMoney(1e9);
    // Level purchases bring 15 experience each: 16 of them pass 250.
    for (int i = 0; i < 10; ++i) b.onUpgradeTouch();
    EXPECT_NEAR(r.getExpBar()->quadHeight(), Row::EXP_HEIGHT * 150 / 250, 1e-9);
    EXPECT_NEAR(r.getExpBar()->y() + r.getExpBar()->quadHeight(), Row::EXP_Y + Row::EXP_HEIGHT, 1e-9);
    EXPECT_FALSE(r.getBadge()->visible());
    for (int i = 0; i < 7; ++i) b.onUpgradeTouch();
    ASSERT_EQ(b.getUpgradePoints(), 1);
    EXPECT_TRUE(r.getBadge()->visible());
    EXPECT_EQ(r.getBadgeText()->text(), "UP: 1");
    b.onIncreaseProfitTouch();
    EXPECT_FALSE(r.getBadge()->visible());
    EXPECT_EQ(r.getProfitText()->text(), dollars(b.getProfit()));

    // Hidden, a language change leaves it hidden; the next change shows it in the new language.
    AppStrings::setLang(AppStrings::RU);
    h->game().getLangUpdater().updateLang();
    EXPECT_FALSE(r.getBadge()->visible());
    EXPECT_EQ(r.getUpgradeButton()->tf->text(), "Улучшить");
    EXPECT_EQ(r.getNameText()->text(), "Гамбургеры");
    for (int i = 0; i < 20 && b.getUpgradePoints() == 0; ++i) b.onUpgradeTouch();
    EXPECT_EQ(r.getBadgeText()->text(), AppStrings::UP.toString() + ": 1");
}

TEST_F(PlayedRows, AnIdleRowIsNotRedrawn) {
    tapAt(mainCentre(GAMBURGERS));
    h->runFor(1000);
    const auto revision = h->game().getBusinessesPanel().revision();
    h->runFor(1000);
    EXPECT_EQ(h->game().getBusinessesPanel().revision(), revision);
}

TEST_F(PlayedRows, LoadingASavedBusinessRedrawsItsRowQuietly) {
    Business& pizza = business(PIZZA);
    DataArray a = pizza.getDataArray();
    a.at(0) = true;    // unlocked
    a.at(2) = 12.0;    // level
    a.at(5) = 40.0;    // line
    a.at(7) = 3.0;     // upgrade points
    a.at(10) = 125.0;  // experience
    pizza.setDataArray(&a);
    Row& r = row(PIZZA);
    EXPECT_FALSE(r.isLocked());
    EXPECT_EQ(r.getUnlockLayout()->parent(), &r);
    EXPECT_EQ(h->plays(SoundPlayerNames::SOUND_CASH_REGISTER), 0);
    EXPECT_EQ(r.getLevelText()->text(), "12");
    EXPECT_NEAR(r.getLoadLine()->quadWidth(), Row::LINE_WIDTH * 0.4, 1e-9);
    EXPECT_NEAR(r.getExpBar()->quadHeight(), Row::EXP_HEIGHT / 2, 1e-9);
    EXPECT_EQ(r.getBadgeText()->text(), "UP: 3");
    EXPECT_EQ(r.getUpgradeCostText()->text(), dollars(pizza.getUpgradeCost()));
    EXPECT_FALSE(r.getUpgradeButton()->getIsUnlock());
}

TEST_F(PlayedRows, AfterARestartAFastOpenBusinessShowsItsStripesAndIncomeWithoutTheUnlockSound) {
    Business& pizza = business(PIZZA);
    DataArray a = pizza.getDataArray();
    a.at(0) = true;   // unlocked
    a.at(1) = true;   // manager
    a.at(6) = 800.0;  // fill speed: a line every 1/8 s
    pizza.setDataArray(&a);
    h->restart();
    Row& r = row(PIZZA);
    Business& loaded = business(PIZZA);
    EXPECT_FALSE(r.isLocked());
    EXPECT_TRUE(r.isFast());
    EXPECT_TRUE(r.getLoadAnim()->visible());
    EXPECT_TRUE(r.getLoadAnim()->isRunning());
    EXPECT_EQ(r.getLoadLine()->parent(), nullptr);
    EXPECT_EQ(r.getProfitText()->text(),
              "$ " + LargeNumbers::getStringOfNumber(loaded.getAverageProfit(), true, false, true) + " / " +
                  AppStrings::sec.toString());
    EXPECT_EQ(h->plays(SoundPlayerNames::SOUND_CASH_REGISTER), 0);
    // The stripes move on their own timer while the line is never drawn again.
    const double shift = r.getLoadAnim()->getShift();
    h->runFor(120);
    EXPECT_NE(r.getLoadAnim()->getShift(), shift);
    keepShot(*h, "rows_fast");
}

TEST_F(PlayedRows, AFastBusinessShowsIncomePerSecondForGood) {
    Business& b = business(GAMBURGERS);
    Row& r = row(GAMBURGERS);
    money().addMoney(100);
    b.onManagerUnlockTouch();
    ASSERT_TRUE(b.isManagerUnlock());
    // Saved with a fill speed of 600 % a second: a line every 1/6 s.
    DataArray a = b.getDataArray();
    a.at(6) = 600.0;
    b.setDataArray(&a);
    EXPECT_TRUE(r.isFast());
    EXPECT_EQ(r.getLoadLine()->parent(), nullptr);
    EXPECT_EQ(r.getProfitText()->text(),
              "$ " + LargeNumbers::getStringOfNumber(b.getAverageProfit(), true, false, true) + " / sec");
    AppStrings::setLang(AppStrings::RU);
    h->game().getLangUpdater().updateLang();
    EXPECT_EQ(r.getProfitText()->text(),
              "$ " + LargeNumbers::getStringOfNumber(b.getAverageProfit(), true, false, true) + " / сек");
    // Slower again: the per-fill profit comes back at the next profit change, the stripes stay.
    a = b.getDataArray();
    a.at(6) = 20.0;
    b.setDataArray(&a);
    EXPECT_TRUE(r.isFast());
    EXPECT_EQ(r.getProfitText()->text(), dollars(b.getProfit()));
}

TEST_F(Rows, TheFirstPlayBubblesQueueBehindTheGreetingAndLeaveOnTheirOwnTriggers) {
    Row& r = row(GAMBURGERS);
    Business& b = business(GAMBURGERS);
    auto& master = h->game().getTutorialMaster();
    EXPECT_FALSE(b.isNeedTutorial());
    ASSERT_NE(r.getFillLineDialogTutorial(), nullptr);
    EXPECT_EQ(master.getCurTutorial(), r.getFillLineDialogTutorial().get());
    ASSERT_EQ(master.getQueue().size(), 2u);
    EXPECT_EQ(master.getQueue()[0], r.getUpgradeClickDialogTutorial());
    EXPECT_EQ(master.getQueue()[1], r.getBusinessIconTutorial());
    // Arrows at the row's bottom edge; holes over the three regions.
    const double left = (960 - Row::WIDTH) / 2, top = 47, bottom = top + Row::HEIGHT;
    EXPECT_EQ(r.getFillLineDialogTutorial()->getCutRect(),
              (engine::Rect{left + Row::MAIN_X, top, Row::MAIN_WIDTH, Row::HEIGHT}));
    EXPECT_EQ(r.getFillLineDialogTutorial()->x(), left + Row::MAIN_X + 30);
    EXPECT_EQ(r.getFillLineDialogTutorial()->y(), bottom);
    EXPECT_EQ(r.getUpgradeClickDialogTutorial()->getCutRect(),
              (engine::Rect{left + Row::UPGRADE_X, top, Row::UPGRADE_WIDTH - 1, Row::HEIGHT}));
    EXPECT_EQ(r.getUpgradeClickDialogTutorial()->getArrowHorizontalPosition(), DialogTutorial::RIGHT);
    EXPECT_EQ(r.getBusinessIconTutorial()->getCutRect(),
              (engine::Rect{left + Row::ICON_X, top, Row::ICON_SIZE, Row::HEIGHT}));
    keepShot(*h, "rows_bubble1");

    // An upgrade bought before the first bubble has gone does not count for the second.
    for (int i = 0; i < 9; ++i) tapAt(mainCentre(GAMBURGERS));
    tapAt(buttonCentre(GAMBURGERS));  // veiled: nothing happens
    EXPECT_EQ(b.getLevel(), 1);
    tapAt(mainCentre(GAMBURGERS));  // the line is full: $ 2, the upgrade is affordable
    EXPECT_EQ(r.getFillLineDialogTutorial(), nullptr);
    EXPECT_EQ(master.getCurTutorial(), r.getUpgradeClickDialogTutorial().get());
    keepShot(*h, "rows_bubble2");

    tapAt(buttonCentre(GAMBURGERS));
    EXPECT_EQ(b.getLevel(), 2);
    EXPECT_EQ(r.getUpgradeClickDialogTutorial(), nullptr);
    EXPECT_EQ(master.getCurTutorial(), r.getBusinessIconTutorial().get());
    keepShot(*h, "rows_bubble3");

    // Released far away: the bubble goes, the panel stays shut.
    const engine::Point p = iconCentre(GAMBURGERS);
    h->down(p.x, p.y);
    h->up(p.x, p.y + 30);
    EXPECT_EQ(r.getBusinessIconTutorial(), nullptr);
    EXPECT_FALSE(master.visible());
    EXPECT_FALSE(h->game().getBusinessControlPanel().visible());
}

TEST_F(Rows, ALanguageChangeRewritesTheBubblesStillWaiting) {
    Row& r = row(GAMBURGERS);
    AppStrings::setLang(AppStrings::RU);
    h->game().getLangUpdater().updateLang();
    EXPECT_EQ(r.getFillLineDialogTutorial()->getTextField().text(), AppStrings::tutorialText1.toString());
    EXPECT_EQ(r.getBusinessIconTutorial()->getTextField().text(), AppStrings::tutorialText3.toString());
    EXPECT_EQ(r.getNameText()->text(), "Гамбургеры");
}

TEST_F(PlayedRows, ALaterStartQueuesNoBubbles) {
    h->restart();
    EXPECT_EQ(row(GAMBURGERS).getFillLineDialogTutorial(), nullptr);
    EXPECT_FALSE(h->game().getTutorialMaster().visible());
}

TEST_F(PlayedRows, TheLockViewBlinksWhileAffordableAndATapWithinFiveUnitsUnlocks) {
    Row& r = row(PIZZA);
    Business& pizza = business(PIZZA);
    ASSERT_TRUE(r.isLocked());
    auto lock = r.getLockView();
    EXPECT_EQ(lock->getUnlockCost()->text(), "$ 30 000");
    EXPECT_EQ(lock->getStarCost()->text(), "2");
    EXPECT_EQ(lock->width(), Row::WIDTH);
    const engine::Point p = at(PIZZA, Row::WIDTH / 2, Row::HEIGHT / 2);
    h->tap(p.x, p.y);  // not affordable: refused without a word
    EXPECT_FALSE(pizza.isUnlock());

    money().addMoney(30000);
    EXPECT_FALSE(lock->isBlinking());  // the stars are missing
    h->game().getStarsCounter().addStars(2);
    EXPECT_TRUE(lock->isBlinking());
    const std::uint32_t grey = LockViewForBusiness::PRICE_COLOR, white = LockViewForBusiness::PRICE_LIT_COLOR;
    EXPECT_EQ(lock->getUnlockCost()->color(), grey);
    h->runFor(510);
    EXPECT_EQ(lock->getUnlockCost()->color(), white);
    h->runFor(500);
    EXPECT_EQ(lock->getUnlockCost()->color(), grey);
    h->runFor(500);
    money().getMoney(1);  // below the price again, in a white phase: grey at once, no more blinking
    EXPECT_FALSE(lock->isBlinking());
    EXPECT_EQ(lock->getUnlockCost()->color(), grey);
    money().addMoney(1);
    EXPECT_TRUE(lock->isBlinking());

    h->down(p.x, p.y);
    h->up(p.x, p.y + 6);  // a scroll
    EXPECT_FALSE(pizza.isUnlock());
    h->down(p.x, p.y);
    h->up(p.x, p.y - 5);
    EXPECT_TRUE(pizza.isUnlock());
    EXPECT_FALSE(r.isLocked());
    EXPECT_EQ(lock->parent(), nullptr);
    EXPECT_FALSE(lock->isBlinking());
    EXPECT_EQ(r.getUnlockLayout()->parent(), &r);
    EXPECT_EQ(h->plays(SoundPlayerNames::SOUND_CASH_REGISTER), 1);
    EXPECT_EQ(r.getNameText()->text(), "Pizzeria");
    // The row is live: a tap in its main area fills its line.
    tapAt(mainCentre(PIZZA));
    EXPECT_DOUBLE_EQ(pizza.getFillPercent(), 4);
}

TEST_F(PlayedRows, TheEffectsOverTheIconFollowTheirEvents) {
    Row& r = row(GAMBURGERS);
    Business& b = business(GAMBURGERS);
    EXPECT_FALSE(r.getFlashAnim()->isPlaying());
    const engine::Point icon = iconCentre(GAMBURGERS);
    h->down(icon.x, icon.y);
    EXPECT_TRUE(r.getFlashAnim()->isPlaying());
    h->up(icon.x, icon.y + 20);
    h->runFor(400);
    EXPECT_FALSE(r.getFlashAnim()->isPlaying());

    money().addMoney(1e9);
    EXPECT_FALSE(r.getUpgradeAnim()->isPlaying());
    tapAt(buttonCentre(GAMBURGERS));
    EXPECT_TRUE(r.getUpgradeAnim()->isPlaying());
    EXPECT_FALSE(r.getSpeedUpAnim()->isPlaying());
    // The experience level-up: a needle sweep and its sound.
    while (b.getUpgradePoints() == 0) b.onUpgradeTouch();
    EXPECT_TRUE(r.getSpeedUpAnim()->isPlaying());
    EXPECT_EQ(h->plays(SoundPlayerNames::SOUND_LEVEL_UP_HIGH), 1);
    h->frames(100);
    EXPECT_FALSE(r.getSpeedUpAnim()->isPlaying());
}

TEST_F(PlayedRows, TheSpeedBonusShowsOnceTheManagerIsHired) {
    Row& r = row(GAMBURGERS);
    Business& b = business(GAMBURGERS);
    for (int i = 0; i < 10; ++i) tapAt(mainCentre(GAMBURGERS));
    h->runFor(200);
    EXPECT_FALSE(r.getSpeedX()->visible());  // no manager: taps bring no speed points
    money().addMoney(100);
    b.onManagerUnlockTouch();
    for (int i = 0; i < 8; ++i) tapAt(mainCentre(GAMBURGERS));
    EXPECT_EQ(b.getSpeedMultiplier().getMultiplier(), 2);
    EXPECT_TRUE(r.getSpeedX()->visible());
}
