#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "HudPlay.h"
#include "engine/ads/HouseAdInterstitial.h"
#include "engine/ads/SimulatedAds.h"
#include "engine/display/Image.h"
#include "engine/display/Stage.h"
#include "engine/input/TouchEvent.h"
#include "engine/input/TouchProcessor.h"
#include "engine/platform/PointerInput.h"
#include "engine/platform/Runtime.h"
#include "engine/render/Renderer.h"
#include "game/gameDisplay/MoneyCounter.h"
#include "game/gameDisplay/OfflineProfitPanel.h"
#include "game/gameDisplay/StarsCounter.h"
#include "game/gameDisplay/TopPanelView.h"
#include "game/gameDisplay/businessPanel/Business.h"
#include "game/gameDisplay/businessPanel/BusinessesPanel.h"
#include "game/gameDisplay/settings/Settings.h"

using namespace tallyhaven;
using tallyhaven::testing::GameHarness;
using tallyhaven::testing::getPastFirstStart;

namespace {

// What a stray tap could change: the balance, the stars, every business's level and state.
std::string playState(GameHarness& h) {
    std::string s = std::to_string(h.game().getMoneyCounter().getMoneyInfo()) + " " +
                    std::to_string(h.game().getStarsCounter().getStarsInfo());
    for (const auto& b : h.game().getBusinessesPanel().getBusinesses())
        s += " " + std::to_string(b->getLevel()) + (b->isUnlock() ? "u" : "l");
    return s;
}

bool showing(const engine::DisplayObject& o) {
    for (const engine::DisplayObject* p = &o; p; p = p->parent())
        if (!p->visible()) return false;
    return true;
}

// A player rich enough that anything a tap reaches under a card would be bought.
void makeRich(GameHarness& h) {
    h.game().getMoneyCounter().addMoney(1e15);
    h.game().getStarsCounter().addStars(1000);
    h.frames(2);
}

}  // namespace

// The offline summary's close lies over the business column: a second quick tap on it used to
// open and pay for the locked business beneath.
TEST(SpentTouch, TwoQuickTapsOnACloseChangeNothingUnderIt) {
    struct Case {
        const char* name;
        std::function<const engine::DisplayObject&(GameHarness&)> openCard;
        // A locked business lies under the close, which a live tap there buys.
        bool buysUnder;
    };
    const Case cases[] = {
        {"offline summary",
         [](GameHarness& h) -> const engine::DisplayObject& {
             // A business that earns while away, saved, and the game opened again an hour later.
             auto& first = *h.game().getBusinessesPanel().getBusinesses()[0];
             first.onManagerUnlockTouch();
             first.onOfflineManagerUnlockTouch();
             h.tapOn(*h.game().getTopPanelView()->getSaveButton());
             h.killAndRestart(3600 * 1000.0);
             makeRich(h);
             auto& panel = *h.game().getOfflinePanel();
             EXPECT_TRUE(panel.visible());
             h.frames(10);
             return *panel.getCloseButton();
         },
         true},
        {"settings",
         [](GameHarness& h) -> const engine::DisplayObject& {
             auto& settings = *h.game().getSettings();
             settings.show();
             h.frames(10);
             return *settings.getCloseImage();
         },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameHarness h;
        getPastFirstStart(h);
        makeRich(h);
        h.runFor(engine::TouchProcessor::SPENT_GUARD_MS);  // the welcome's close is long past
        const auto& close = c.openCard(h);
        const auto b = close.bounds(nullptr);
        const double x = b.x + b.width / 2, y = b.y + b.height / 2;
        h.quickTap(x, y);
        ASSERT_FALSE(showing(close)) << "the first tap closes the card";
        const auto afterClose = playState(h);
        h.quickTap(x, y);
        h.frames(2);
        EXPECT_EQ(playState(h), afterClose);
        if (!c.buysUnder) continue;
        // The spot is live again a moment later.
        h.runFor(engine::TouchProcessor::SPENT_GUARD_MS);
        h.quickTap(x, y);
        h.frames(2);
        EXPECT_NE(playState(h), afterClose);
    }
}

// The ad lies on the other layer: its close spends the next touch on the game's layer too.
TEST(SpentTouch, TwoQuickTapsOnTheAdsCloseReachNothingOfTheGame) {
    GameHarness::Options o;
    o.adsFill = true;
    GameHarness h(o);
    getPastFirstStart(h);
    for (int i = 0; i < 60 * 20 && !h.ads().isInterstitialShown(); ++i) h.frames(1);
    ASSERT_TRUE(h.ads().isInterstitialShown());
    int gameTouches = 0;
    auto sub = h.runtime().stage()->addEventListener(engine::TouchEvent::TOUCH, [&] { ++gameTouches; });
    const auto b = h.ads().interstitialView()->closeButton()->bounds(nullptr);
    const engine::PointerInput down{0, engine::PointerInput::Phase::Began, b.x + b.width / 2,
                                    b.y + b.height / 2};
    auto up = down;
    up.phase = engine::PointerInput::Phase::Ended;
    for (int i = 0; i < 2; ++i) {
        h.runtime().enqueuePointer(down, h.session().renderer());
        h.frames(1);
        h.runtime().enqueuePointer(up, h.session().renderer());
        h.frames(1);
    }
    EXPECT_FALSE(h.ads().isInterstitialShown());
    EXPECT_EQ(gameTouches, 0);
}
