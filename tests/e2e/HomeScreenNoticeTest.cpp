#include <gtest/gtest.h>

#include <memory>

#include "engine/display/Quad.h"
#include "engine/display/Sprite.h"
#include "engine/display/TextField.h"
#include "engine/platform/HeadlessPlatform.h"
#include "game/AppStrings.h"
#include "game/GameDisplay.h"
#include "game/gameDisplay/PointsCounter.h"
#include "game/gameDisplay/businessPanel/BusinessesPanel.h"
#include "game/gameDisplay/businessPanel/businessView/BusinessView.h"
#include "game/utils/notificationMaster/HomeScreenNotice.h"
#include "game/utils/notificationMaster/NotificationMaster.h"
#include "support/FirstStart.h"
#include "support/GameHarness.h"

using namespace tallyhaven;
using tallyhaven::testing::GameHarness;
using tallyhaven::testing::getPastFirstStart;

namespace {

std::shared_ptr<HomeScreenNotice> noticeOnScreen(GameHarness& h) {
    for (const auto& child : h.game().getLayoutForNotifications()->children())
        if (auto notice = std::dynamic_pointer_cast<HomeScreenNotice>(child)) return notice;
    return nullptr;
}

GameHarness::Options inWebKitTab() {
    GameHarness::Options o;
    o.device = {844, 390};  // a phone held sideways, in CSS px: the large display size
    o.advisesHomeScreen = true;
    return o;
}

}  // namespace

// A returning player in a browser that clears unvisited sites is told once, in the language they
// play in, by a card that lets taps through, fades by itself and never comes back on that device.
TEST(HomeScreenNotice, ReturningPlayerIsToldOnceInTheirLanguage) {
    for (const auto lang : {AppStrings::EN, AppStrings::RU}) {
        SCOPED_TRACE(std::string(lang));
        GameHarness h(inWebKitTab());
        getPastFirstStart(h, lang);
        h.runFor(1000);
        EXPECT_EQ(noticeOnScreen(h), nullptr) << "a first play has its own screens";
        EXPECT_TRUE(h.session().platform().shouldAdviseHomeScreen());

        h.restart();
        h.runFor(1000);
        ASSERT_NE(h.game().scaleX(), 1) << "the phone opens in the large size";
        const auto notice = noticeOnScreen(h);
        ASSERT_NE(notice, nullptr);
        EXPECT_FALSE(h.session().platform().shouldAdviseHomeScreen());
        EXPECT_EQ(notice->getTitleField()->text(), AppStrings::homeScreenTitle.inLang(lang));
        EXPECT_EQ(notice->getTextField()->text(), AppStrings::homeScreenAdvice.inLang(lang));
        EXPECT_NEAR(notice->alpha(), 1, 1e-9);
        EXPECT_EQ(h.layoutReport(), "") << "the advice fits its card";

        // Long enough to read, and the taps go through it to the row under it.
        const auto points = h.game().getPointsCounter().getPointsInfo();
        // The first row's line, under the card.
        const auto& row = *h.game().getBusinessesPanel().getBusinessesView().at(0);
        const engine::Rect line = row.getLoadLine()->bounds(nullptr);
        const double lineX = line.x + line.width / 2, lineY = line.y + line.height / 2;
        ASSERT_TRUE(notice->bounds(nullptr).contains(lineX, lineY));
        h.tap(lineX, lineY);
        h.runFor(5000);
        EXPECT_EQ(noticeOnScreen(h), notice);
        EXPECT_GT(h.game().getPointsCounter().getPointsInfo(), points) << "the tap reached the row";
        h.runFor(HomeScreenNotice::HOLD_TIME * 1000);
        EXPECT_EQ(noticeOnScreen(h), nullptr);
        EXPECT_FALSE(h.game().getNotificationMaster().getIsWork()) << "the queue goes on";

        h.restart();
        h.runFor(1000);
        EXPECT_EQ(noticeOnScreen(h), nullptr) << "told once";
    }
}

TEST(HomeScreenNotice, OtherBrowsersNeverShowIt) {
    GameHarness h;
    getPastFirstStart(h);
    h.restart();
    h.runFor(1000);
    EXPECT_EQ(noticeOnScreen(h), nullptr);
}
