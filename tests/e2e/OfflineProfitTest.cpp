#include <gtest/gtest.h>

#include <fstream>

#include "HudPlay.h"
#include "engine/display/TextField.h"
#include "game/AppStrings.h"
#include "game/gameDisplay/MoneyCounter.h"
#include "game/gameDisplay/OfflineProfitPanel.h"
#include "game/gameDisplay/SoundPlayerNames.h"
#include "game/gameDisplay/StarsCounter.h"
#include "game/gameDisplay/TopPanelView.h"
#include "game/gameDisplay/businessPanel/Business.h"
#include "game/gameDisplay/businessPanel/BusinessesPanel.h"
#include "game/saveSystem/Saver.h"
#include "game/updateLangSystem/LangUpdater.h"

using namespace tallyhaven;
using tallyhaven::testing::GameHarness;
using tallyhaven::testing::getPastFirstStart;

namespace {

constexpr double SECOND = 1000;
constexpr double HOUR = 3600 * SECOND;
// The new run loads on its second frame.
constexpr double LOAD_DELAY = 2 * 1000.0 / 60;

Business& business(GameHarness& h, int i) {
    return *h.game().getBusinessesPanel().getBusinesses()[i];
}

// Opens the business if needed and hires what is asked for, paying with money and stars given
// for the purpose.
void hire(GameHarness& h, int i, bool manager, bool offlineManager) {
    h.game().getMoneyCounter().addMoney(1e15);
    h.game().getStarsCounter().addStars(1000);
    auto& b = business(h, i);
    b.onUnlockTouch();
    if (manager) b.onManagerUnlockTouch();
    if (offlineManager) b.onOfflineManagerUnlockTouch();
    ASSERT_TRUE(b.isUnlock());
}

// What a business earns offline in that many milliseconds, as the next start works it out.
double share(GameHarness& h, int i, double elapsedMs) {
    auto& b = business(h, i);
    return elapsedMs / 1000 * b.getAverageProfit() * b.getOfflineProfitPercent() / 100;
}

// Saves with the save button, plays on for `playedMs` (less than the autosave's minute), then the
// game is killed and opened again `awayMs` later.
OfflineProfitPanel& saveAndComeBack(GameHarness& h, double playedMs, double awayMs) {
    h.tapOn(*h.game().getTopPanelView()->getSaveButton());
    h.runFor(playedMs);
    h.killAndRestart(awayMs);
    return *h.game().getOfflinePanel();
}

}  // namespace

TEST(OfflineProfit, TheAbsenceCountsFromTheSaveWithinOneDayAndNeverBelowZero) {
    struct Case {
        const char* name;
        double playedAfterSave, away, elapsed;
        const char* awayLine;
    };
    const Case cases[] = {
        {"three hours, closed 50 s after the save", 50 * SECOND, 3 * HOUR,
         3 * HOUR + 50 * SECOND + LOAD_DELAY, "Away for 3 h"},
        {"three days earn one day", 0, 72 * HOUR, 24 * HOUR, "Away for 3 d"},
        {"the device clock set back an hour", 0, -HOUR, 0, "Away for 0 s"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameHarness h;
        getPastFirstStart(h);
        hire(h, 0, true, true);
        auto& panel = saveAndComeBack(h, c.playedAfterSave, c.away);
        ASSERT_TRUE(panel.visible());
        EXPECT_NEAR(panel.getElapsed(), c.elapsed, 1);
        ASSERT_EQ(panel.getRows().size(), 1u);
        EXPECT_DOUBLE_EQ(panel.getRows()[0].amount, share(h, 0, panel.getElapsed()));
        EXPECT_GE(panel.getSumOfflineProfit(), 0);
        if (c.elapsed > 0) {
            EXPECT_GT(panel.getSumOfflineProfit(), 0);
        }
        EXPECT_EQ(panel.getAwayField()->text(), c.awayLine);
        // Only an absence past the cap says that earnings stopped there.
        EXPECT_EQ(panel.getCappedField() != nullptr, c.away > 24 * HOUR);
        EXPECT_TRUE(h.layoutFaults().empty()) << h.layoutReport();

        auto& money = h.game().getMoneyCounter();
        const double before = money.getExactMoney();
        h.tapOn(*panel.getCloseButton());
        EXPECT_FALSE(panel.visible());
        EXPECT_DOUBLE_EQ(money.getExactMoney(), before + panel.getSumOfflineProfit());
    }
}

TEST(OfflineProfit, EveryQualifyingBusinessHasARowAndTheTotalIsTheirSum) {
    GameHarness h;
    getPastFirstStart(h);
    hire(h, 0, true, true);
    hire(h, 1, true, true);
    hire(h, 2, false, true);  // an offline manager with nobody to run the line
    hire(h, 3, true, false);  // a manager but no offline manager
    auto& panel = saveAndComeBack(h, 0, 2 * HOUR);
    ASSERT_TRUE(panel.visible());
    const auto& rows = panel.getRows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].business, &business(h, 0));
    EXPECT_EQ(rows[1].business, &business(h, 1));
    EXPECT_EQ(rows[2].business, &business(h, 2));
    EXPECT_GT(rows[0].amount, 0);
    EXPECT_GT(rows[1].amount, 0);
    EXPECT_EQ(rows[2].amount, 0);
    EXPECT_DOUBLE_EQ(rows[1].amount, share(h, 1, panel.getElapsed()));
    EXPECT_DOUBLE_EQ(panel.getSumOfflineProfit(), rows[0].amount + rows[1].amount + rows[2].amount);
    // Over everything: the bar's buttons cannot be reached while the summary is up.
    h.clearSounds();
    h.tapOn(*h.game().getTopPanelView()->getSaveButton());
    EXPECT_EQ(h.plays(SoundPlayerNames::SOUND_CLICK_1), 0);

    auto& money = h.game().getMoneyCounter();
    const double before = money.getExactMoney();
    h.tapOn(*panel.getCloseButton());
    EXPECT_DOUBLE_EQ(money.getExactMoney(), before + panel.getSumOfflineProfit());
    // Paid once: the panel is gone and pays nothing more.
    EXPECT_FALSE(panel.visible());
    h.frames(2);
    EXPECT_DOUBLE_EQ(money.getExactMoney(), before + panel.getSumOfflineProfit());
}

TEST(OfflineProfit, NoSummaryWithoutAnOfflineManagerOrWithoutAUsableSaveTime) {
    {
        SCOPED_TRACE("managers only");
        GameHarness h;
        getPastFirstStart(h);
        hire(h, 0, true, false);
        auto& panel = saveAndComeBack(h, 0, 10 * HOUR);
        EXPECT_FALSE(panel.visible());
        EXPECT_EQ(panel.getSumOfflineProfit(), 0);
    }
    {
        SCOPED_TRACE("a damaged save time");
        GameHarness h;
        getPastFirstStart(h);
        hire(h, 0, true, true);
        h.game().getSaver().save();
        std::ifstream in(h.storePath());
        auto doc = nlohmann::json::parse(in);
        in.close();
        for (auto& record : doc["aSimpleData"])
            if (record[0] == OfflineProfitPanel::DATA_KEY) record[2][0] = nullptr;
        tallyhaven::testing::writeStore(h, doc["aSimpleData"]);
        h.killAndRestart(HOUR);
        const double money = h.game().getMoneyCounter().getExactMoney();
        EXPECT_FALSE(h.game().getOfflinePanel()->visible());
        EXPECT_TRUE(std::isfinite(money));
    }
}

// The whole summary speaks the player's language, its heading too, and follows a change of it.
TEST(OfflineProfit, TheSummaryIsInThePlayersLanguageHeadingIncluded) {
    struct Case {
        std::string_view lang;
        const char *heading, *away, *otherHeading;
    } cases[] = {
        {AppStrings::EN, "Offline profit", "Away for 2 h", "Офлайн прибыль"},
        {AppStrings::RU, "Офлайн прибыль", "Вас не было 2 ч", "Offline profit"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.heading);
        GameHarness h;
        getPastFirstStart(h, c.lang);
        hire(h, 0, true, true);
        auto& panel = saveAndComeBack(h, 0, 2 * HOUR);
        ASSERT_TRUE(panel.visible());
        ASSERT_EQ(AppStrings::getCurLang(), c.lang);
        EXPECT_EQ(panel.getHeading()->text(), c.heading);
        EXPECT_EQ(panel.getAwayField()->text(), c.away);

        AppStrings::setLang(c.lang == AppStrings::EN ? AppStrings::RU : AppStrings::EN);
        h.game().getLangUpdater().updateLang();
        EXPECT_EQ(panel.getHeading()->text(), c.otherHeading);
        EXPECT_TRUE(h.layoutFaults().empty()) << h.layoutReport();
    }
}

TEST(OfflineProfit, AnUncollectedSummarySurvivesASaveAndAKill) {
    GameHarness h;
    getPastFirstStart(h);
    hire(h, 0, true, true);
    auto* panel = &saveAndComeBack(h, 0, 2 * HOUR);
    ASSERT_TRUE(panel->visible());
    const double firstAbsence = panel->getElapsed();
    // The player leaves before collecting: the game saves on the way out and is then killed.
    h.runFor(30 * SECOND);
    h.deactivate();
    h.killAndRestart(HOUR);
    panel = h.game().getOfflinePanel().get();
    ASSERT_TRUE(panel->visible());
    // Both absences, but not the 30 s the game was open in between.
    EXPECT_NEAR(panel->getElapsed(), firstAbsence + HOUR, 100);
    EXPECT_DOUBLE_EQ(panel->getRows()[0].amount, share(h, 0, panel->getElapsed()));
}

TEST(OfflineProfit, TheAwayTimeIsWrittenInItsTwoLargestUnits) {
    struct Case {
        double ms;
        const char *en, *ru;
    } cases[] = {
        {0, "0 s", "0 с"},
        {59 * SECOND + 999, "59 s", "59 с"},
        {60 * SECOND, "1 min", "1 мин"},
        {3 * HOUR + 12 * 60 * SECOND + 30 * SECOND, "3 h 12 min", "3 ч 12 мин"},
        {5 * HOUR, "5 h", "5 ч"},
        {72 * HOUR, "3 d", "3 д"},
        {75 * HOUR + 59 * 60 * SECOND, "3 d 3 h", "3 д 3 ч"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.en);
        AppStrings::setLang(AppStrings::EN);
        EXPECT_EQ(OfflineProfitPanel::awayText(c.ms), c.en);
        AppStrings::setLang(AppStrings::RU);
        EXPECT_EQ(OfflineProfitPanel::awayText(c.ms), c.ru);
    }
    EXPECT_EQ(OfflineProfitPanel::awayLine(3 * HOUR + 12 * 60 * SECOND), "Вас не было 3 ч 12 мин");
}
