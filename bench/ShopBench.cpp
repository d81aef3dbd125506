#include <benchmark/benchmark.h>

#include "engine/display/ScrollContainer.h"
#include "game/AppStrings.h"
#include "game/GameDisplay.h"
#include "game/gameDisplay/StarsCounter.h"
#include "game/gameDisplay/bottomPanel/BottomPanelView.h"
#include "game/gameDisplay/marketPanel/MarketItems/ActivateMarketItem.h"
#include "game/gameDisplay/marketPanel/MarketPanel.h"
#include "game/utils/TextButton.h"
#include "support/FirstStart.h"
#include "support/GameHarness.h"

using namespace tallyhaven;
using tallyhaven::testing::GameHarness;
using tallyhaven::testing::getPastFirstStart;

// One frame of the game screen, drawn offscreen at 1920x1080: with the shop closed (0), open from
// the bar (1), and open with Power click bought and running, its status line counting down and
// the shop button pulsing for the exchanges the stars still pay for (2).
static void BM_GameFrameWithShop(benchmark::State& state) {
    GameHarness h;
    getPastFirstStart(h);
    h.game().getStarsCounter().addStars(30);
    if (state.range(0) >= 1) {
        h.tapOn(*h.game().getBottomPanelView()->getButtons()[BottomPanelView::MARKET]);
        h.frames(10);
    }
    if (state.range(0) == 2) {
        auto& power = *h.game().getMarketPanel()->getMarketItems()[3];
        auto& button = *static_cast<SimpleMarketItem&>(power).getButton();
        h.game().getMarketPanel()->getScroll()->setScrollY(power.y());
        h.frames(1);
        h.tapOn(button);  // buy
        h.tapOn(button);  // activate
    }
    h.runFor(1000);
    for (auto _ : state) {
        h.frames(1);
        benchmark::DoNotOptimize(h.pixel(10, 10));
    }
    AppStrings::setLang(AppStrings::RU);
}
BENCHMARK(BM_GameFrameWithShop)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// Opening and closing the shop: every row's show and hide, and the pop-in, without drawing.
static void BM_ShopReopen(benchmark::State& state) {
    GameHarness h;
    getPastFirstStart(h);
    auto& shop = *h.game().getMarketPanel();
    for (auto _ : state) {
        shop.show();
        shop.hide();
    }
    AppStrings::setLang(AppStrings::RU);
}
BENCHMARK(BM_ShopReopen)->Unit(benchmark::kMicrosecond);
