// On a phone the small buttons take a thumb's touches around what they draw, where nothing else
// answers: taps on the real screen, beside the pictures.
#include <gtest/gtest.h>

#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/display/Stage.h"
#include "engine/display/TextField.h"
#include "engine/platform/Runtime.h"
#include "game/AppStrings.h"
#include "game/GameDisplay.h"
#include "game/gameDisplay/FirstLangSelect.h"
#include "game/gameDisplay/MoneyCounter.h"
#include "game/gameDisplay/TopPanelView.h"
#include "game/gameDisplay/businessPanel/Business.h"
#include "game/gameDisplay/businessPanel/BusinessesPanel.h"
#include "game/gameDisplay/businessPanel/businessView/BusinessView.h"
#include "game/gameDisplay/settings/Settings.h"
#include "game/utils/CheckBox.h"
#include "game/utils/TextButton.h"
#include "game/utils/tutorialMaster/TutorialMaster.h"
#include "game/utils/tutorialMaster/tutorials/SimpleTutorial.h"
#include "support/FirstStart.h"
#include "support/GameHarness.h"

namespace tallyhaven::testing {
namespace {

GameHarness::Options phone() {
    GameHarness::Options o;
    o.device = {844, 390};
    return o;
}

// The row's upgrade end is one target: its price buys as the button does, and the rest of the
// row keeps its own touches.
TEST(LargeTouchAreas, TheUpgradeEndOfARowBuysWhereverItIsTapped) {
    GameHarness h(phone());
    getPastFirstStart(h);
    BusinessView& row = *h.game().getBusinessesPanel().getBusinessesView().at(0);
    Business& business = row.getBusiness();
    h.game().getMoneyCounter().addMoney(1e6);
    h.frames(1);

    const auto price = row.getUpgradeCostText()->bounds(nullptr);
    const auto button = row.getUpgradeButton()->bounds(nullptr);
    const auto whole = row.bounds(nullptr);
    const int level = business.getLevel();
    h.tap(price.x + price.width / 2, price.y + price.height / 2);
    EXPECT_EQ(business.getLevel(), level + 1) << "the price";
    h.tap(whole.right() - 2, button.y + button.height / 2);
    EXPECT_EQ(business.getLevel(), level + 2) << "beside the button, at the row's right edge";
    h.tap(button.x + button.width / 2, whole.bottom() - 2);
    EXPECT_EQ(business.getLevel(), level + 3) << "under the button";

    const double fill = business.getFillPercent();
    const auto line = row.getLoadLine()->bounds(nullptr);
    h.tap(line.x + 10, line.y + 2);
    EXPECT_EQ(business.getLevel(), level + 3) << "the row's main area does not buy";
    EXPECT_GT(business.getFillPercent(), fill) << "it fills the line";
}

// Only the welcome close's lower part shows under its box: below it the veil lets it take a
// thumb's height of touches.
TEST(LargeTouchAreas, TheWelcomeClosesJustBelowItsButton) {
    GameHarness h(phone());
    h.frames(2);
    h.tapOn(*h.game().getFirstSelectLang().getEnglishButton());
    h.frames(2);
    auto welcome = h.game().getFirstTutorial();
    ASSERT_EQ(h.game().getTutorialMaster().getCurTutorial(), welcome.get());
    const auto close = welcome->getCloseButton()->bounds(nullptr);
    // A thumb that lands a little low, past the picture's foot.
    h.tap(close.x + close.width / 2, close.bottom() + 10);
    h.frames(2);
    EXPECT_NE(h.game().getTutorialMaster().getCurTutorial(), welcome.get());
}

// Too tall for a phone in one column, the settings card opens in two at its full size; every
// control in it still answers a tap.
TEST(LargeTouchAreas, TheSettingsCardInTwoColumnsAnswersEveryControl) {
    GameHarness h(phone());
    getPastFirstStart(h);
    h.tapOn(*h.game().getTopPanelView()->getSettingsButton());
    h.frames(10);
    Settings& settings = *h.game().getSettings();
    ASSERT_TRUE(settings.visible());
    EXPECT_GT(settings.getCardWidth(), Settings::CARD_WIDTH);
    EXPECT_LE(settings.getLayout()->bounds(nullptr).bottom(), h.runtime().stage()->stageHeight());
    EXPECT_DOUBLE_EQ(settings.getLayout()->scaleX(), 1) << "drawn at its full size";

    const bool sound = settings.getSoundCheckBox()->isOn();
    h.tapOn(*settings.getSoundCheckBox());
    EXPECT_NE(settings.getSoundCheckBox()->isOn(), sound);
    h.tapOn(*settings.getRussianFlag());
    EXPECT_EQ(AppStrings::getCurLang(), AppStrings::RU);
    h.tapOn(*settings.getEnglishFlag());
    EXPECT_EQ(AppStrings::getCurLang(), AppStrings::EN);
    ASSERT_TRUE(settings.visible());

    h.tapOn(*settings.getCloseImage());
    h.frames(2);
    EXPECT_FALSE(settings.visible());
}

}  // namespace
}  // namespace tallyhaven::testing
