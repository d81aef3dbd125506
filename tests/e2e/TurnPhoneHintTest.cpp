// A window taller than wide: over the dimmed game, a phone turning on its side and a line in the
// player's language; made wide again, the game plays on at once.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/ads/SimulatedAds.h"
#include "engine/display/Quad.h"
#include "engine/display/Shape.h"
#include "engine/display/Stage.h"
#include "engine/display/TextField.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/platform/Runtime.h"
#include "game/AppStrings.h"
#include "game/GameDisplay.h"
#include "game/gameDisplay/TurnPhoneHint.h"
#include "game/gameDisplay/businessPanel/Business.h"
#include "game/gameDisplay/businessPanel/BusinessesPanel.h"
#include "game/gameDisplay/businessPanel/businessView/BusinessView.h"
#include "game/updateLangSystem/LangUpdater.h"
#include "support/FirstStart.h"
#include "support/GameHarness.h"

using namespace tallyhaven;
using tallyhaven::testing::GameHarness;
using tallyhaven::testing::getPastFirstStart;

namespace {

void keepShot(GameHarness& h, const std::string& name) {
    if (const char* dir = std::getenv("TEST_SHOTS")) h.screenshot(std::string(dir) + "/" + name + ".png");
}

}  // namespace

TEST(TurnPhoneHint, AnUprightWindowDimsTheGameUnderTheHintUntilItIsWideAgain) {
    struct Case {
        std::string_view lang;
        const char *line, *otherLine;
    } cases[] = {
        {AppStrings::EN, "Turn your phone sideways to play", "Поверните телефон, чтобы играть"},
        {AppStrings::RU, "Поверните телефон, чтобы играть", "Turn your phone sideways to play"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        GameHarness::Options o;
        o.adsFill = true;
        GameHarness h(o);
        getPastFirstStart(h, c.lang);
        auto& platform = static_cast<engine::HeadlessPlatform&>(h.runtime().platform());
        auto& native = *h.runtime().nativeStage();
        const double nativeWidth = native.stageWidth(), nativeHeight = native.stageHeight();
        auto& hint = *h.game().getTurnPhoneHint();
        auto& business = *h.game().getBusinessesPanel().getBusinesses()[0];
        auto& row = *h.game().getBusinessesPanel().getBusinessesView()[0];
        EXPECT_FALSE(hint.isShown());

        platform.resizeWindow({1080, 1920});
        h.frames(1);
        ASSERT_TRUE(hint.isShown());
        EXPECT_EQ(hint.getLine()->text(), c.line);
        // Over the whole window, whatever the game's own shape.
        EXPECT_EQ(native.stageWidth(), 1080);
        EXPECT_EQ(native.stageHeight(), 1920);
        keepShot(h, std::string("turn-phone-hint-") + std::string(c.lang));
        // The game under it takes no tap.
        h.tapOn(*row.getBackForMain());
        EXPECT_EQ(business.getFillPercent(), 0);
        // A change of language reaches the line while it shows.
        AppStrings::setLang(c.lang == AppStrings::EN ? AppStrings::RU : AppStrings::EN);
        h.game().getLangUpdater().updateLang();
        EXPECT_EQ(hint.getLine()->text(), c.otherLine);
        AppStrings::setLang(c.lang);
        h.game().getLangUpdater().updateLang();
        // The run's interstitial, when it comes meanwhile, goes under it.
        h.runFor(20000);
        ASSERT_TRUE(h.ads().isInterstitialShown());
        EXPECT_EQ(native.children().back().get(), &hint);
        h.ads().closeInterstitial();
        h.frames(2);

        platform.resizeWindow({1920, 1080});
        h.frames(1);
        EXPECT_FALSE(hint.isShown());
        EXPECT_EQ(native.stageWidth(), nativeWidth);
        EXPECT_EQ(native.stageHeight(), nativeHeight);
        h.tapOn(*row.getBackForMain());
        EXPECT_GT(business.getFillPercent(), 0);
    }
}

// A screen upright from the start (a phone's, headless): the hint is there from the first frames,
// over the language choice.
TEST(TurnPhoneHint, AScreenUprightFromTheStartShowsItAtOnce) {
    GameHarness::Options o;
    o.device = {390, 844};
    GameHarness h(o);
    h.frames(3);
    auto& hint = *h.game().getTurnPhoneHint();
    ASSERT_TRUE(hint.isShown());
    EXPECT_EQ(hint.getLine()->text(), AppStrings::turnYourPhone.toString());
    // The picture and the line lie inside the screen, the line under the picture.
    const engine::Rect screen{0, 0, 390, 844};
    const engine::Rect picture = hint.getPicture()->bounds(nullptr);
    const engine::Rect line = hint.getLine()->bounds(nullptr);
    EXPECT_EQ(screen.intersection(picture).width, picture.width);
    EXPECT_EQ(screen.intersection(line).width, line.width);
    EXPECT_GE(line.y, picture.y + picture.height);
    keepShot(h, "turn-phone-hint-upright-start");
}
