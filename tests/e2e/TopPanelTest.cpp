/*
 * Plays the real game through the harness and checks the top panel's buttons, texts and star
 * bursts against what the counters, the store and the sound log say. Saves are detected only from
 * the time written in the store, so an expected autosave proves that data reached it. Each test
 * builds its own harness and gets past the first start before it touches the panel. Times are on
 * the game's clock, in milliseconds.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "HudPlay.h"
#include "engine/display/TextField.h"
#include "game/gameDisplay/MoneyCounter.h"
#include "game/gameDisplay/OfflineProfitPanel.h"
#include "game/gameDisplay/SoundPlayerNames.h"
#include "game/gameDisplay/StarsCounter.h"
#include "game/gameDisplay/TopPanelView.h"
#include "game/gameDisplay/animations/SaveAnim.h"
#include "game/gameDisplay/businessPanel/Business.h"
#include "game/gameDisplay/businessPanel/BusinessesPanel.h"
#include "game/gameDisplay/settings/Settings.h"
#include "game/saveSystem/Saver.h"
#include "game/utils/LargeNumbers.h"

using namespace tallyhaven;
using tallyhaven::testing::GameHarness;
using tallyhaven::testing::getPastFirstStart;
using tallyhaven::testing::storedNumber;

namespace {

constexpr double FRAME = 1000.0 / 60;

TopPanelView& topPanel(GameHarness& h) {
    return *h.game().getTopPanelView();
}

// The time of the latest save, as the store holds it.
double lastSave(GameHarness& h) {
    return storedNumber(h, OfflineProfitPanel::DATA_KEY, "saveTime");
}

// Runs frame by frame until the store is written again; the time of that save, or not-a-number
// when none came within the limit.
double runUntilSave(GameHarness& h, double limitMs) {
    // The old time is read before any frame runs, so a save made earlier is not counted.
    const double before = lastSave(h), end = h.now() + limitMs;
    while (h.now() < end) {
        h.frames(1);
        const double t = lastSave(h);
        // Only not-a-number differs from itself, so a reading without a value is skipped. If
        // `before` was not-a-number, the first real time counts as a save.
        if (t == t && t != before) return t;
    }
    return std::nan("");
}

// Frames until the balance text changes, at most `limit`.
int framesUntilBalanceChanges(GameHarness& h, int limit) {
    const std::string before = topPanel(h).getMoneyText()->text();
    // The count includes the frame that shows the change: a text that changes in the very next
    // frame gives 1.
    for (int n = 1; n <= limit; ++n) {
        h.frames(1);
        if (topPanel(h).getMoneyText()->text() != before) return n;
    }
    return -1;
}

}  // namespace

TEST(TopPanel, TheSaveButtonSavesAtOnceAndTheNextAutosaveComesAFullMinuteAfterIt) {
    GameHarness h;
    const double started = h.now();
    getPastFirstStart(h);
    const double firstAutosave = runUntilSave(h, 61'000);
    // Measured from before the first start was played through, so time spent there counts towards
    // the minute. The tolerance is two frames, about 33 ms.
    EXPECT_NEAR(firstAutosave - started, 60'000, 2 * FRAME);
    EXPECT_TRUE(topPanel(h).getSaveAnim()->isPlaying());

    h.runFor(50'000);
    // Forgets earlier sounds, so that the single click counted below belongs to this tap.
    h.clearSounds();
    h.tapOn(*topPanel(h).getSaveButton());
    const double pressed = h.now();
    EXPECT_NEAR(lastSave(h), pressed, FRAME);
    EXPECT_EQ(h.plays(SoundPlayerNames::SOUND_CLICK_1), 1);
    EXPECT_TRUE(topPanel(h).getSaveAnim()->isPlaying());

    // Not 10 s later, when the old rhythm would have come, but 60 s after the press.
    const double next = runUntilSave(h, 61'000);
    EXPECT_NEAR(next - pressed, 60'000, 2 * FRAME);
    // The store already holds `next`, so this waits for the save after it and shows that the new
    // rhythm lasts. Without a save the result is not-a-number, which fails the comparison.
    EXPECT_NEAR(runUntilSave(h, 61'000) - next, 60'000, 2 * FRAME);
}

TEST(TopPanel, TheSettingsButtonOpensTheSettings) {
    GameHarness h;
    getPastFirstStart(h);
    h.clearSounds();
    h.tapOn(*topPanel(h).getSettingsButton());
    EXPECT_TRUE(h.game().getSettings()->visible());
    EXPECT_EQ(h.plays(SoundPlayerNames::SOUND_CLICK_1), 1);
}

TEST(TopPanel, TheBalanceFollowsOnItsFiveFrameBeatAndIsCentredAgainOnlyWhenItsLengthChanges) {
    GameHarness h;
    getPastFirstStart(h);
    auto& money = h.game().getMoneyCounter();
    auto& tf = *topPanel(h).getMoneyText();

    money.addMoney(5);
    // The phase of the beat is unknown here, so the change may take one to five frames. A result
    // of -1 fails the assertion below.
    const int first = framesUntilBalanceChanges(h, 5);
    ASSERT_GE(first, 1);
    EXPECT_EQ(tf.text(), "$ 5");
    // Right after a beat a change waits the whole five frames.
    money.addMoney(1);
    EXPECT_EQ(framesUntilBalanceChanges(h, 10), 5);

    struct Step {
        double balance;
        bool moves;
    };
    // Going to 999,999 and then to 1,000,000 changes the length of the text; the last two balances
    // keep it, so the field must stay put.
    const Step steps[] = {{999'999, true}, {1'000'000, true}, {2'000'001, false}, {3'000'000, false}};
    for (const auto& s : steps) {
        SCOPED_TRACE(s.balance);
        const double x = tf.x();
        // Adds only the difference to the wanted balance: from 1,000,000 to 2,000,001 that is
        // 1,000,001.
        money.addMoney(s.balance - money.getExactMoney());
        h.frames(5);
        EXPECT_EQ(tf.text(), "$ " + LargeNumbers::getStringOfNumber(money.getMoneyInfo()));
        EXPECT_EQ(tf.x() != x, s.moves);
        const auto visible = tf.textBounds();
        // The middle of the drawn text, not of the field. It is exact after a new centring;
        // otherwise the digits may differ in width while x stays, so 20 units are allowed.
        EXPECT_NEAR(tf.x() + visible.x + visible.width / 2, h.game().getGameWidth() / 2, s.moves ? 0.01 : 20);
    }
}

TEST(TopPanel, IncomeReadsZeroUntilAManagerIsHiredAndKeepsItsUnitInRussian) {
    GameHarness h;
    getPastFirstStart(h, AppStrings::RU);
    auto& tf = *topPanel(h).getIncomeText();
    EXPECT_EQ(tf.text(), "$ 0 / sec");
    auto& business = *h.game().getBusinessesPanel().getBusinesses()[0];
    h.game().getMoneyCounter().addMoney(1e9);
    // Calls the handler directly instead of tapping. The assertion after it stops the test if the
    // hire did not happen.
    business.onManagerUnlockTouch();
    ASSERT_TRUE(business.isManagerUnlock());
    const double income = business.getAverageProfit();
    EXPECT_GT(income, 0);
    // With one manager hired, the panel's total must equal that one business's income.
    EXPECT_DOUBLE_EQ(topPanel(h).getAverageProfit(), income);
    EXPECT_EQ(tf.text(), "$ " + LargeNumbers::getStringOfNumber(income, true) + " / sec");
}

TEST(TopPanel, EveryStarChangeAfterStartBurstsButLoadingDoesNot) {
    GameHarness h;
    getPastFirstStart(h);
    h.game().getStarsCounter().addStars(5);
    h.game().getSaver().save();
    // The restart makes the 5 stars come from the store. The panel and the counter are fetched
    // after it, so they belong to the game that loaded them.
    h.killAndRestart();
    auto& panel = topPanel(h);
    EXPECT_EQ(panel.getStarsText()->text(), "5");
    EXPECT_EQ(panel.numBursts(), 0);

    auto& stars = h.game().getStarsCounter();
    stars.addStars(7);
    EXPECT_EQ(panel.getStarsText()->text(), "12");
    // Takes 3 stars away, 12 to 9. A decrease bursts too, which makes two bursts with the increase
    // before it.
    stars.getStars(3);
    EXPECT_EQ(panel.getStarsText()->text(), "9");
    EXPECT_EQ(panel.numBursts(), 2);
    // The count ends 13 units from the right edge with the star 2 units left of it.
    const auto text = panel.getStarsText()->textBounds();
    const double textLeft = panel.getStarsText()->x() + text.x;
    EXPECT_NEAR(textLeft + text.width, h.game().getGameWidth() - TopPanelView::STARS_RIGHT, 0.01);
    EXPECT_NEAR(panel.getStar()->x() + panel.getStar()->width(), textLeft - TopPanelView::STAR_GAP, 0.01);

    h.runFor(600);
    EXPECT_EQ(panel.numBursts(), 0);
}
