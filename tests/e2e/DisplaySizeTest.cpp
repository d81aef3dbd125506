// The display size: "auto" is large on a phone and normal elsewhere, the settings switch opens the
// game again on the chosen size at once, and the choice is kept.
#include <gtest/gtest.h>

#include "engine/display/Image.h"
#include "engine/display/ScrollContainer.h"
#include "engine/display/Stage.h"
#include "engine/display/TextField.h"
#include "engine/platform/Runtime.h"
#include "game/AppStrings.h"
#include "game/GameDisplay.h"
#include "game/gameDisplay/BannerController.h"
#include "game/gameDisplay/DisplayZoom.h"
#include "game/gameDisplay/PlayerOptions.h"
#include "game/gameDisplay/StarsCounter.h"
#include "game/gameDisplay/TopPanelView.h"
#include "game/gameDisplay/bottomPanel/BottomPanelView.h"
#include "game/gameDisplay/businessPanel/BuyAmountSwitch.h"
#include "game/gameDisplay/settings/DisplaySizeRow.h"
#include "game/gameDisplay/settings/Settings.h"
#include "game/utils/TextButton.h"
#include "support/FirstStart.h"
#include "support/GameHarness.h"

namespace tallyhaven::testing {
namespace {

using Size = PlayerOptions::DisplaySize;

TEST(DisplayZoom, LargeOnPhonesOneUnitToACssPixel) {
    struct Case {
        engine::PixelSize device;
        double cssRatio;
        bool largeByDefault;
        double largeZoom;
    };
    for (const Case c : {
             Case{{844, 390}, 1, true, 1.4},           // 540 / 390 is under the least zoom
             Case{{2532, 1170}, 3, true, 1.4},         // the same phone in device pixels
             Case{{667, 375}, 1, true, 540.0 / 375},   // one unit to a CSS pixel
             Case{{1334, 750}, 2, true, 540.0 / 375},  //
             Case{{2340, 1080}, 1, false, 1.4},        // a desktop window of that size
             Case{{1920, 1080}, 1, false, 1.4},        //
             Case{{390, 844}, 3, true, 1},             // upright: too narrow for the columns
             Case{{0, 0}, 1, true, 1},                 // no screen yet
         }) {
        SCOPED_TRACE(std::to_string(c.device.width) + "x" + std::to_string(c.device.height));
        EXPECT_EQ(DisplayZoom::largeByDefault(c.device, c.cssRatio), c.largeByDefault);
        EXPECT_DOUBLE_EQ(DisplayZoom::zoomFor(true, c.device, c.cssRatio), c.largeZoom);
        EXPECT_DOUBLE_EQ(DisplayZoom::zoomFor(false, c.device, c.cssRatio), 1);
    }
}

GameHarness::Options at(engine::PixelSize device) {
    GameHarness::Options o;
    o.device = device;
    return o;
}

void tapSize(GameHarness& h, Size size) {
    h.tapOn(*h.game().getTopPanelView()->getSettingsButton());
    h.frames(10);
    h.tapOn(*h.game().getSettings()->getDisplaySizeRow()->getButton(size));
    h.frames(2);
}

TEST(DisplaySize, AutoIsLargeOnAPhoneAndNormalOnTheDesktop) {
    GameHarness phone(at({844, 390}));
    EXPECT_DOUBLE_EQ(phone.game().getZoom(), 1.4);
    EXPECT_DOUBLE_EQ(phone.game().getGameHeight() * phone.game().getZoom(), 540);
    EXPECT_DOUBLE_EQ(engine::TextField::minimumFontSize(), DisplayZoom::MIN_TEXT_SIZE);
    EXPECT_GT(phone.runtime().stage()->minimumTouchSize(), 0);

    GameHarness desktop;
    EXPECT_DOUBLE_EQ(desktop.game().getZoom(), 1);
    EXPECT_DOUBLE_EQ(desktop.game().getGameHeight(), 540);
    EXPECT_DOUBLE_EQ(engine::TextField::minimumFontSize(), 0);
    EXPECT_DOUBLE_EQ(desktop.runtime().stage()->minimumTouchSize(), 0);
}

// The banner of a later run takes room at the top of a zoomed screen as well: the bars, the list
// and the buy-amount switch beside it move under it.
TEST(DisplaySize, TheBannerPushesTheZoomedScreenDown) {
    GameHarness h(at({667, 375}));
    getPastFirstStart(h, AppStrings::EN);
    h.tapOn(*h.game().getTopPanelView()->getSaveButton());
    h.restart(1000);
    h.frames(2);
    ASSERT_TRUE(h.game().getBannerController().visible());
    const double banner = BannerController::STRIP_HEIGHT / h.game().getZoom();
    EXPECT_DOUBLE_EQ(h.game().getTopPanelView()->y(), banner);
    EXPECT_DOUBLE_EQ(h.game().getScroll()->y(), banner + TopPanelView::HEIGHT);
    EXPECT_GE(h.game().getBuyAmountSwitch()->y(), h.game().getScroll()->y());
    EXPECT_LE(h.game().getScroll()->y() + h.game().getScroll()->viewportHeight(),
              h.game().getGameHeight() - BottomPanelView::HEIGHT + 0.5);
}

TEST(DisplaySize, TheSwitchOpensTheGameAgainOnTheChosenSizeAndKeepsIt) {
    GameHarness h;
    getPastFirstStart(h, AppStrings::EN);
    h.game().getStarsCounter().addStars(7);
    const int firstStarts = h.session().gameStarts();
    tapSize(h, Size::Large);
    EXPECT_EQ(h.session().gameStarts(), firstStarts + 1);
    EXPECT_DOUBLE_EQ(h.game().getZoom(), 1.4);
    EXPECT_EQ(h.game().getPlayerOptions().getDisplaySize(), Size::Large);
    // Nothing of the game is lost on the way.
    EXPECT_EQ(h.game().getStarsCounter().getStarsInfo(), 7);

    h.restart();
    EXPECT_DOUBLE_EQ(h.game().getZoom(), 1.4);

    // "Auto" on the desktop is the normal size; "Normal" then changes nothing more.
    tapSize(h, Size::Auto);
    EXPECT_DOUBLE_EQ(h.game().getZoom(), 1);
    const int starts = h.session().gameStarts();
    tapSize(h, Size::Normal);
    EXPECT_EQ(h.session().gameStarts(), starts);
    EXPECT_EQ(h.game().getPlayerOptions().getDisplaySize(), Size::Normal);
    EXPECT_TRUE(h.game().getSettings()->visible());
}

}  // namespace
}  // namespace tallyhaven::testing
