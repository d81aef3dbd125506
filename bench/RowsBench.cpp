#include <benchmark/benchmark.h>

#include "app/Session.h"
#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/platform/Runtime.h"
#include "game/GameDisplay.h"
#include "game/gameDisplay/MoneyCounter.h"
#include "game/gameDisplay/StarsCounter.h"
#include "game/gameDisplay/businessPanel/Business.h"
#include "game/gameDisplay/businessPanel/BusinessesPanel.h"
#include "game/gameDisplay/businessPanel/businessView/BusinessView.h"
#include "support/FirstStart.h"
#include "support/GameHarness.h"

using tallyhaven::testing::GameHarness;
using tallyhaven::testing::getPastFirstStart;

// One frame of the business list with the nine rows on screen (update and offscreen drawing at
// 1920x1080), the first business filling by itself under its manager.
static void BM_RowsFrame(benchmark::State& state) {
    GameHarness h;
    getPastFirstStart(h);
    auto& first = *h.game().getBusinessesPanel().getBusinesses().at(0);
    h.game().getMoneyCounter().addMoney(100);
    first.onManagerUnlockTouch();
    h.runFor(1000);
    for (auto _ : state) {
        h.frames(1);
        benchmark::DoNotOptimize(h.pixel(10, 10));
    }
}
BENCHMARK(BM_RowsFrame)->Unit(benchmark::kMillisecond);

// The same frame while a tap lands on the first row in every frame: line, experience bar, flash
// and a flying text each time.
static void BM_RowsFrameTapping(benchmark::State& state) {
    GameHarness h;
    getPastFirstStart(h);
    auto& row = *h.game().getBusinessesPanel().getBusinessesView().at(0);
    const auto main = row.getBackForMain()->bounds(nullptr);
    h.runFor(500);
    for (auto _ : state) {
        h.down(main.x + main.width / 2, main.y + main.height / 2);
        benchmark::DoNotOptimize(h.pixel(10, 10));
        h.up(main.x + main.width / 2, main.y + main.height / 2);
        benchmark::DoNotOptimize(h.pixel(10, 10));
    }
}
BENCHMARK(BM_RowsFrameTapping)->Unit(benchmark::kMillisecond);

// The heaviest list of this stage of the game: all nine businesses open, each filling by itself
// under its manager; the rows below the fold are clipped by the scroll container.
static void BM_RowsFrameNineManaged(benchmark::State& state) {
    GameHarness h;
    getPastFirstStart(h);
    auto& game = h.game();
    game.getMoneyCounter().addMoney(1e40);
    game.getStarsCounter().addStars(100);
    for (const auto& b : game.getBusinessesPanel().getBusinesses()) {
        b->onUnlockTouch();
        b->onManagerUnlockTouch();
    }
    h.runFor(1000);
    for (auto _ : state) {
        h.frames(1);
        benchmark::DoNotOptimize(h.pixel(10, 10));
    }
}
BENCHMARK(BM_RowsFrameNineManaged)->Unit(benchmark::kMillisecond);
