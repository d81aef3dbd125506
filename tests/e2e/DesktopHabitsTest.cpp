/*
 * Plays the whole game through a harness to check two habits of desktop players: the platform's
 * BACK event closes open views from the top down, and a wheel turn scrolls the list under the
 * pointer. The tests open views with taps or show(), send the input through the runtime and then
 * read visibility or scroll offsets. After each input some frames run before anything is checked.
 */
#include <gtest/gtest.h>

#include "HudPlay.h"
#include "engine/display/ScrollContainer.h"
#include "engine/platform/PointerInput.h"
#include "engine/platform/Runtime.h"
#include "engine/render/Renderer.h"
#include "game/gameDisplay/MoneyCounter.h"
#include "game/gameDisplay/OfflineProfitPanel.h"
#include "game/gameDisplay/StarsCounter.h"
#include "game/gameDisplay/bottomPanel/BottomPanelView.h"
#include "game/gameDisplay/businessPanel/Business.h"
#include "game/gameDisplay/businessPanel/BusinessesPanel.h"
#include "game/gameDisplay/businessPanel/controlPanel/BusinessControlPanelView.h"
#include "game/gameDisplay/marketPanel/MarketPanel.h"
#include "game/gameDisplay/settings/Settings.h"
#include "game/saveTransfer/ImportConfirmation.h"
#include "game/saveTransfer/SaveCodeRow.h"
#include "game/utils/TextButton.h"

using namespace tallyhaven;
using tallyhaven::testing::GameHarness;
using tallyhaven::testing::getPastFirstStart;

namespace {

// Sends a single BACK event and runs two frames, so a caller sees the result of exactly one press
// when it checks visibility.
void escape(GameHarness& h) {
    h.runtime().platform().dispatchEventWith(engine::Platform::BACK);
    h.frames(2);
}

// A wheel turn of `lines` over the middle of `object`, in output pixels as the window reports it.
void wheelOver(GameHarness& h, const engine::DisplayObject& object, double lines) {
    const auto b = object.bounds(nullptr);
    const auto& renderer = h.session().renderer();
    // The point lies at most 100 units below the top edge: an object 400 high is hit at y + 100,
    // one 120 high at y + 60. The bounds are in stage units while scrollAt takes output pixels,
    // hence the conversion.
    const auto p = renderer.stageToOutput(b.x + b.width / 2, b.y + std::min(b.height / 2, 100.0));
    h.runtime().scrollAt({p.x, p.y, lines}, renderer);
    h.frames(1);
}

}  // namespace

TEST(DesktopHabits, EscapeClosesTheTopmostCardOrPanelOneAtATime) {
    GameHarness h;
    getPastFirstStart(h);
    auto& game = h.game();
    game.getMoneyCounter().addMoney(1e6);
    auto& bar = *game.getBottomPanelView();
    auto& control = game.getBusinessControlPanel();
    control.setBusiness(*game.getBusinessesPanel().getBusinesses()[0]);
    control.show();
    h.tapOn(*bar.getButtons()[BottomPanelView::MARKET]);
    h.frames(10);
    auto& settings = *game.getSettings();
    settings.show();
    h.frames(10);
    ASSERT_TRUE(bar.getCurPanel());

    // Three views are open by now, in the order control panel, shop, settings. The presses must
    // take them away in reverse, so after each one the view below is checked to be still there.
    escape(h);
    EXPECT_FALSE(settings.visible());
    EXPECT_TRUE(bar.getCurPanel());
    escape(h);
    EXPECT_FALSE(bar.getCurPanel()) << "the shop closes, over the control panel";
    EXPECT_TRUE(control.visible());
    escape(h);
    EXPECT_FALSE(control.visible());
    escape(h);  // nothing left to close: nothing happens
    EXPECT_FALSE(control.visible());
}

TEST(DesktopHabits, EscapeOnTheImportConfirmationCancelsOnlyIt) {
    GameHarness a;
    getPastFirstStart(a);
    auto& settings = *a.game().getSettings();
    settings.show();
    a.frames(10);
    const auto& row = *settings.getSaveCodeRow();
    a.tapOn(*row.getExportButton());
    a.tapOn(*row.getImportButton());
    ASSERT_TRUE(row.getImportConfirmation()->visible());
    escape(a);
    EXPECT_FALSE(row.getImportConfirmation()->visible());
    EXPECT_TRUE(settings.visible());
    // A count still at 1 shows that cancelling did not start the game again.
    EXPECT_EQ(a.session().gameStarts(), 1);
}

TEST(DesktopHabits, TheWheelScrollsTheListUnderThePointer) {
    GameHarness h;
    getPastFirstStart(h);
    auto& list = *h.game().getScroll();
    // The list must have more than one wheel line to scroll, or the first turn would stop at the
    // end and the exact offsets below would not hold.
    ASSERT_GT(list.maxScrollY(), engine::Runtime::WHEEL_LINE);
    wheelOver(h, list, 1);
    EXPECT_DOUBLE_EQ(list.scrollY(), engine::Runtime::WHEEL_LINE);
    wheelOver(h, list, -0.5);  // a touchpad's half line back
    EXPECT_DOUBLE_EQ(list.scrollY(), 0.5 * engine::Runtime::WHEEL_LINE);
    // From half a line down, ten lines up would give -9.5 lines, so the offset has to stop at 0.
    wheelOver(h, list, -10);
    EXPECT_DOUBLE_EQ(list.scrollY(), 0) << "never beyond the top";
    wheelOver(h, list, 1000);
    EXPECT_DOUBLE_EQ(list.scrollY(), list.maxScrollY()) << "nor beyond the end";

    // Over the open shop, its own list scrolls and the column under it stays.
    h.tapOn(*h.game().getBottomPanelView()->getButtons()[BottomPanelView::MARKET]);
    h.frames(10);
    auto& shop = *h.game().getMarketPanel()->getScroll();
    ASSERT_GT(shop.maxScrollY(), 0);
    wheelOver(h, shop, 1);
    EXPECT_GT(shop.scrollY(), 0);
    EXPECT_DOUBLE_EQ(list.scrollY(), list.maxScrollY());
}
