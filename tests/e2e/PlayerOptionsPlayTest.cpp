/*
 * Plays a whole game through the harness to check two of the player's options: how many levels one
 * tap on a business's upgrade button buys, and the notation in which amounts are written. Each
 * test begins past the first start, sets a balance, changes an option by a tap or through
 * PlayerOptions, and compares the texts on screen with figures taken from the Business model. The
 * option tests also save and restart, as the choice has to outlive the session. The last test
 * tries the options in combination and asks only that the layout check finds nothing.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/display/TextField.h"
#include "game/AppStrings.h"
#include "game/GameDisplay.h"
#include "game/gameDisplay/Modificators.h"
#include "game/gameDisplay/MoneyCounter.h"
#include "game/gameDisplay/PlayerOptions.h"
#include "game/gameDisplay/SoundPlayerNames.h"
#include "game/gameDisplay/TopPanelView.h"
#include "game/gameDisplay/businessPanel/Business.h"
#include "game/gameDisplay/businessPanel/BusinessesPanel.h"
#include "game/gameDisplay/businessPanel/BuyAmountSwitch.h"
#include "game/gameDisplay/businessPanel/businessView/BusinessView.h"
#include "game/gameDisplay/lockScreens/LockViewForBusiness.h"
#include "game/gameDisplay/settings/NotationRow.h"
#include "game/gameDisplay/settings/Settings.h"
#include "game/saveSystem/Saver.h"
#include "game/updateLangSystem/LangUpdater.h"
#include "game/utils/LargeNumbers.h"
#include "game/utils/TextButton.h"
#include "support/FirstStart.h"
#include "support/GameHarness.h"

using namespace tallyhaven;
using tallyhaven::testing::GameHarness;

namespace {

// The harness is held by pointer so that a test can swap in a game on another device. The
// accessors go through h at each call, so they stay correct after a restart or a swap, unlike
// references a test has stored.
struct Options : ::testing::Test {
    std::unique_ptr<GameHarness> h = std::make_unique<GameHarness>();

    void SetUp() override { tallyhaven::testing::getPastFirstStart(*h); }
    // The language is set by a static call and outlives the harness, so it is put back for the
    // next test once the game is gone.
    void TearDown() override {
        h.reset();
        AppStrings::setLang(AppStrings::RU);
    }

    GameDisplay& game() { return h->game(); }
    PlayerOptions& options() { return game().getPlayerOptions(); }
    BusinessView& row(int i) { return *game().getBusinessesPanel().getBusinessesView().at(i); }
    Business& business(int i) { return *game().getBusinessesPanel().getBusinesses().at(i); }
    MoneyCounter& money() { return game().getMoneyCounter(); }
    void tapSwitch() { h->tapOn(*game().getBuyAmountSwitch()->getButton()); }
    // Centre of the button, in the coordinates that tap() and down() take.
    engine::Point upgradeButton(int i) {
        const engine::Rect r = row(i).getUpgradeButton()->bounds(nullptr);
        return {r.x + r.width / 2, r.y + r.height / 2};
    }
    // Taps the place whether the button is unlocked or grey, so it serves both to buy and to prove
    // that a grey button buys nothing.
    void tapUpgrade(int i) {
        const engine::Point p = upgradeButton(i);
        h->tap(p.x, p.y);
    }
    std::string costShown(int i) { return row(i).getUpgradeCostText()->text(); }
    std::string labelShown(int i) { return row(i).getUpgradeButton()->tf->text(); }
    // Takes out everything getMoneyInfo() reports before adding, so the new balance does not build
    // on what the game has earned so far.
    void setBalance(double amount) {
        money().getMoney(money().getMoneyInfo());
        money().addMoney(amount);
    }
};

TEST_F(Options, TheSwitchStepsTheAmountAndEachRowShowsAndBuysThatMany) {
    auto& amountLabel = *game().getBuyAmountSwitch()->getButton()->tf;
    EXPECT_EQ(amountLabel.text(), "×1");
    EXPECT_EQ(labelShown(0), "Upgrade");
    // Enough for ten levels of the first business but not for a hundred more, and the steps below
    // need both.
    setBalance(1e7);

    tapSwitch();
    EXPECT_EQ(options().getBuyAmount(), 10);
    EXPECT_EQ(amountLabel.text(), "×10");
    EXPECT_EQ(labelShown(0), "+10");
    // The price covers all ten levels together and starts from the current level, so it is
    // compared before the tap raises that level.
    EXPECT_EQ(costShown(0), "$ " + LargeNumbers::getStringOfNumber(business(0).getUpgradeCost(10)));
    h->clearSounds();
    tapUpgrade(0);
    EXPECT_EQ(business(0).getLevel(), 11);
    // Ten levels bought by one tap make one click, not ten.
    EXPECT_EQ(h->plays(SoundPlayerNames::SOUND_CLICK_1), 1);

    tapSwitch();
    EXPECT_EQ(labelShown(0), "+100");
    // A hundred levels cost more than the balance: grey, and a tap buys nothing.
    ASSERT_FALSE(business(0).isUpgradeAvailable(100));
    EXPECT_FALSE(row(0).getUpgradeButton()->getIsUnlock());
    tapUpgrade(0);
    EXPECT_EQ(business(0).getLevel(), 11);

    tapSwitch();
    EXPECT_EQ(amountLabel.text(), "Max");
    // Counted before the tap, because the purchase spends the balance the count comes from. It
    // must exceed 1, or Max could not be told from a single upgrade.
    const int affordable = business(0).getAffordableUpgrades(Business::MAX_COUNT);
    ASSERT_GT(affordable, 1);
    EXPECT_EQ(labelShown(0), "+" + std::to_string(affordable));
    EXPECT_EQ(costShown(0), "$ " + LargeNumbers::getStringOfNumber(business(0).getUpgradeCost(affordable)));
    tapUpgrade(0);
    EXPECT_EQ(business(0).getLevel(), 11 + affordable);
    // Nothing left to buy: the button says Max, grey, with the next level's price.
    EXPECT_EQ(business(0).getAffordableUpgrades(Business::MAX_COUNT), 0);
    EXPECT_EQ(labelShown(0), "Max");
    EXPECT_FALSE(row(0).getUpgradeButton()->getIsUnlock());
    EXPECT_EQ(costShown(0), "$ " + LargeNumbers::getStringOfNumber(business(0).getUpgradeCost()));
    // Income brings the count back as soon as it pays for a level.
    money().addMoney(business(0).getUpgradeCost());
    // What was left did not pay for one level, so with one level's price added it pays for one but
    // not for two. No frame runs in between: the row has to follow the money at once.
    EXPECT_EQ(labelShown(0), "+1");
    EXPECT_TRUE(row(0).getUpgradeButton()->getIsUnlock());

    tapSwitch();
    EXPECT_EQ(options().getBuyAmount(), 1);
    EXPECT_EQ(labelShown(0), "Upgrade");
    EXPECT_EQ(costShown(0), "$ " + LargeNumbers::getStringOfNumber(business(0).getUpgradeCost()));

    // The choice is kept, and read back in the other language.
    options().setBuyAmount(PlayerOptions::BUY_MAX);
    // Puts the choice in the store, which is where the restarted game reads it from.
    ASSERT_TRUE(game().getSaver().save());
    AppStrings::setLang(AppStrings::RU);
    game().getLangUpdater().updateLang();
    h->restart();
    EXPECT_EQ(options().getBuyAmount(), PlayerOptions::BUY_MAX);
    // Compared in whichever language is current after the restart, so the check does not depend on
    // which one that is.
    EXPECT_EQ(game().getBuyAmountSwitch()->getButton()->tf->text(),
              AppStrings::buyMax.inLang(AppStrings::getCurLang()));
}

TEST_F(Options, HoldingUpgradeWithTheLongTapRepeatsTheBulkPurchase) {
    Modificators::getInstance().changeLongTap(true);
    options().setBuyAmount(10);
    // Pays for all forty levels, so a repeat is never refused for lack of money.
    setBalance(1e12);
    const engine::Point p = upgradeButton(0);
    // The press and 16 more frames: repeats at the 7th, 12th and 17th, and one at the release.
    h->down(p.x, p.y);
    h->frames(16);
    // Three repeats of ten on top of level 1 give 1 + 3 * 10 = 31, and the release below adds the
    // last ten.
    EXPECT_EQ(business(0).getLevel(), 31);
    h->up(p.x, p.y);
    EXPECT_EQ(business(0).getLevel(), 41);
}

TEST_F(Options, TheNotationRowRewritesEveryAmountAtOnceInBothLanguages) {
    // This amount reads differently in each notation: 15 T in letters, 1.5e13 with one digit
    // before the point, and 15e12 with an exponent that is a multiple of three.
    setBalance(1.5e13);
    options().setBuyAmount(1);
    // The balance text is rewritten every fifth frame, so six frames are sure to include a
    // rewrite.
    h->frames(6);
    auto& balance = *game().getTopPanelView()->getMoneyText();
    EXPECT_EQ(balance.text(), "$ 15 T");
    auto& settings = *game().getSettings();
    settings.show();
    h->frames(10);
    auto& row = *settings.getNotationRow();
    EXPECT_EQ(row.getButton()->tf->text(), "15 T");
    // The local row hides the fixture's method of the same name, hence this->. Business 8 has to
    // be locked still, since the price compared below stands on its lock.
    const auto* lock = business(8).isUnlock() ? nullptr : this->row(8).getLockView().get();
    ASSERT_TRUE(lock);
    const std::string lettersPrice = lock->getUnlockCost()->text();

    struct Step {
        PlayerOptions::Notation notation;
        const char *balance, *sample;
    } steps[] = {
        {PlayerOptions::Notation::Scientific, "$ 1.5e13", "1.5e13"},
        {PlayerOptions::Notation::Engineering, "$ 15e12", "15e12"},
        {PlayerOptions::Notation::Letters, "$ 15 T", "15 T"},
    };
    // The game starts in Letters, so the first tap leads to Scientific and the third comes back to
    // Letters. That leaves the second language the same starting point.
    for (const auto& lang : {AppStrings::EN, AppStrings::RU}) {
        AppStrings::setLang(lang);
        game().getLangUpdater().updateLang();
        for (const auto& s : steps) {
            SCOPED_TRACE(std::string(lang) + " " + s.sample);
            h->tapOn(*row.getButton());
            EXPECT_EQ(options().getNotation(), s.notation);
            EXPECT_EQ(balance.text(), s.balance);
            EXPECT_EQ(row.getButton()->tf->text(), s.sample);
            // Checks both directions: the price equals the noted text in Letters and differs from
            // it in the other two. The text was noted once, before the loop, so Letters must also
            // read the same in both languages.
            EXPECT_EQ(lock->getUnlockCost()->text() == lettersPrice,
                      s.notation == PlayerOptions::Notation::Letters);
            EXPECT_TRUE(h->layoutFaults().empty()) << h->layoutReport();
        }
    }
    options().setNotation(PlayerOptions::Notation::Engineering);
    ASSERT_TRUE(game().getSaver().save());
    h->restart();
    h->frames(6);
    // Looked up again, because the balance reference above was taken from the game before the
    // restart.
    EXPECT_EQ(game().getTopPanelView()->getMoneyText()->text(), "$ 15e12");
}

TEST_F(Options, TheListLaysOutWithEveryAmountAndNotationInBothLanguagesAndSizes) {
    for (const bool large : {false, true}) {
        SCOPED_TRACE(large ? "Large at 844x390" : "Normal");
        if (large) {
            GameHarness::Options phone;
            phone.device = {844, 390};
            // The new harness is built while the old one is still alive, and the assignment then
            // destroys the old one. Nothing taken from the first pass may be used after this.
            h = std::make_unique<GameHarness>(phone);
            tallyhaven::testing::getPastFirstStart(*h);
            options().setDisplaySize(PlayerOptions::DisplaySize::Large);
            h->frames(2);
            // Without a zoom above 1 this pass would only repeat the normal layout.
            ASSERT_GT(game().getZoom(), 1);
        }
        // Three open businesses, far up their curves, and a balance that makes every figure long.
        setBalance(1e300);
        for (int i = 0; i < 3; ++i) {
            business(i).onUnlockTouch();
            business(i).onUpgradeTouch(150);
        }
        // The purchases above needed a far larger balance, so the one to be displayed is set after
        // them.
        setBalance(8.88e33);
        for (const auto& lang : {AppStrings::EN, AppStrings::RU}) {
            AppStrings::setLang(lang);
            game().getLangUpdater().updateLang();
            for (int amount : {1, 10, 100, 0}) {
                options().setBuyAmount(amount);
                for (auto notation : {PlayerOptions::Notation::Letters, PlayerOptions::Notation::Scientific,
                                      PlayerOptions::Notation::Engineering}) {
                    SCOPED_TRACE(std::string(lang) + " amount " + std::to_string(amount) + " notation " +
                                 std::to_string(static_cast<int>(notation)));
                    options().setNotation(notation);
                    h->frames(6);
                    EXPECT_TRUE(h->layoutFaults().empty()) << h->layoutReport();
                }
            }
        }
    }
}

}  // namespace
