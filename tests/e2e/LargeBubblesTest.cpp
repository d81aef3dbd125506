#include <gtest/gtest.h>

#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "game/AppStrings.h"
#include "game/GameDisplay.h"
#include "game/gameDisplay/FirstLangSelect.h"
#include "game/gameDisplay/PointsCounter.h"
#include "game/gameDisplay/businessPanel/BusinessesPanel.h"
#include "game/gameDisplay/businessPanel/businessView/BusinessView.h"
#include "game/utils/tutorialMaster/TutorialMaster.h"
#include "game/utils/tutorialMaster/tutorials/DialogTutorialWithCutRect.h"
#include "game/utils/tutorialMaster/tutorials/SimpleTutorial.h"
#include "support/GameHarness.h"

using namespace tallyhaven;
using tallyhaven::testing::GameHarness;

// On a phone the game screen opens in the large display size, scaled up on the stage: the first
// bubble still lights the row's line, and a tap there reaches the row through its hole.
TEST(LargeBubbles, TheFirstBubbleLightsTheLineItAsksFor) {
    GameHarness::Options phone;
    phone.device = {844, 390};  // CSS px of a phone held sideways
    GameHarness h(phone);
    ASSERT_NE(h.game().scaleX(), 1) << "the phone opens in the large size";
    h.tapOn(*h.game().getFirstSelectLang().getEnglishButton());
    h.frames(30);
    h.tapOn(*h.game().getFirstTutorial()->getCloseButton());
    h.frames(30);

    BusinessView& row = *h.game().getBusinessesPanel().getBusinessesView().at(0);
    ASSERT_EQ(h.game().getTutorialMaster().getCurTutorial(), row.getFillLineDialogTutorial().get());
    const int points = h.game().getPointsCounter().getPointsInfo();
    h.tapOn(*row.getLoadLine());
    EXPECT_GT(h.game().getPointsCounter().getPointsInfo(), points) << "the tap went through the hole";
    const engine::Rect onStage = row.bounds(nullptr);
    const engine::Point tip = row.getFillLineDialogTutorial()->localToGlobal({0, 0});
    EXPECT_NEAR(tip.y, onStage.bottom(), 2) << "the arrow points at the row's foot";
    EXPECT_GT(tip.x, onStage.x);
    EXPECT_LT(tip.x, onStage.right());
    AppStrings::setLang(AppStrings::RU);
}
