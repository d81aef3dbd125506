// What a new player trips over in the first minutes, each fault as that player meets it on the
// real screen: the bubbles under the banner, the star burst, the locked rows' title, the settings
// credits, the control panel's scroll, the flying experience texts and the language of the ads.
#include <gtest/gtest.h>

#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/display/ScrollContainer.h"
#include "engine/display/TextField.h"
#include "game/AppStrings.h"
#include "game/GameDisplay.h"
#include "game/gameDisplay/BannerController.h"
#include "game/gameDisplay/FirstLangSelect.h"
#include "game/gameDisplay/MoneyCounter.h"
#include "game/gameDisplay/SoundPlayerNames.h"
#include "game/utils/TextButton.h"
#include "game/gameDisplay/businessPanel/Business.h"
#include "game/gameDisplay/businessPanel/BusinessesPanel.h"
#include "game/gameDisplay/businessPanel/businessView/BusinessView.h"
#include "game/utils/tutorialMaster/TutorialMaster.h"
#include "game/utils/tutorialMaster/TutorialVeil.h"
#include "game/utils/tutorialMaster/tutorials/DialogTutorialWithCutRect.h"
#include "game/utils/tutorialMaster/tutorials/SimpleTutorial.h"
#include "support/FirstStart.h"
#include "support/GameHarness.h"

namespace tallyhaven::testing {
namespace {

BusinessView& firstRow(GameHarness& h) {
    return *h.game().getBusinessesPanel().getBusinessesView().front();
}

engine::Rect onStage(const engine::DisplayObject& o) {
    return o.bounds(nullptr);
}

void expectNear(const engine::Rect& a, const engine::Rect& b) {
    EXPECT_NEAR(a.x, b.x, 0.01);
    EXPECT_NEAR(a.y, b.y, 0.01);
    EXPECT_NEAR(a.width, b.width, 0.01);
    EXPECT_NEAR(a.height, b.height, 0.01);
}

TEST(NewPlayer, TheBubbleAndItsHoleMoveWithTheListWhenTheBannerComes) {
    GameHarness h;
    h.frames(2);
    h.tapOn(*h.game().getFirstSelectLang().getEnglishButton());
    h.frames(2);
    h.tapOn(*h.game().getFirstTutorial()->getCloseButton());
    h.frames(2);
    auto& row = firstRow(h);
    auto& master = h.game().getTutorialMaster();
    ASSERT_EQ(master.getCurTutorial(), row.getFillLineDialogTutorial().get());
    const double rowTop = onStage(*row.getBackForMain()).y;

    // A slow reader: the banner arrives three minutes in, with the first bubble still up.
    h.runFor(180'000);
    ASSERT_TRUE(h.game().getBannerController().visible());
    const auto mainArea = onStage(*row.getBackForMain());
    ASSERT_NEAR(mainArea.y, rowTop + 46, 0.01);
    const auto& bubble = *row.getFillLineDialogTutorial();
    expectNear(bubble.getCutRect(), mainArea);
    ASSERT_TRUE(master.getVeil().getHole());
    expectNear(*master.getVeil().getHole(), mainArea);
    // The arrow still points at the row's bottom edge.
    EXPECT_NEAR(bubble.y(), mainArea.bottom(), 0.01);

    // The whole lit area takes taps, down to its lowest strip.
    auto& b = row.getBusiness();
    h.clearSounds();
    h.tap(mainArea.x + mainArea.width / 2, mainArea.bottom() - 3);
    EXPECT_EQ(h.plays(SoundPlayerNames::SOUND_CLICK_2), 1);

    // The bubbles still waiting show where the row now is too.
    h.game().getMoneyCounter().addMoney(100);
    h.frames(2);
    ASSERT_EQ(master.getCurTutorial(), row.getUpgradeClickDialogTutorial().get());
    const auto upgrade = onStage(*row.getUpgradeButton());
    const auto& hole = *master.getVeil().getHole();
    EXPECT_LE(hole.y, upgrade.y);
    EXPECT_GE(hole.bottom(), upgrade.bottom());
    h.tapOn(*row.getUpgradeButton());
    EXPECT_EQ(b.getLevel(), 2);
}

}  // namespace
}  // namespace tallyhaven::testing
