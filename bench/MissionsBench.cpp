#include <benchmark/benchmark.h>

#include "app/Session.h"
#include "engine/display/ScrollContainer.h"
#include "game/AppStrings.h"
#include "game/GameDisplay.h"
#include "game/gameDisplay/PointsCounter.h"
#include "game/gameDisplay/missionsPanel/MissionsPanel.h"
#include "game/updateLangSystem/LangUpdater.h"
#include "support/FirstStart.h"
#include "support/GameHarness.h"

using namespace tallyhaven;
using tallyhaven::testing::GameHarness;
using tallyhaven::testing::getPastFirstStart;

namespace {
void openTasks(GameHarness& h) {
    getPastFirstStart(h);
    h.game().getMissionsPanel()->show();
    h.runFor(500);
}
}  // namespace

// One frame (update and offscreen drawing at 1920x1080) with the tasks panel open and still.
static void BM_MissionsPanelFrame(benchmark::State& state) {
    GameHarness h;
    openTasks(h);
    for (auto _ : state) {
        h.frames(1);
        benchmark::DoNotOptimize(h.pixel(10, 10));
    }
}
BENCHMARK(BM_MissionsPanelFrame)->Unit(benchmark::kMillisecond);

// The list scrolled by a unit in every frame: the task rows are drawn from their pictures.
static void BM_MissionsPanelScrolling(benchmark::State& state) {
    GameHarness h;
    openTasks(h);
    auto& scroll = *h.game().getMissionsPanel()->getScroll();
    double y = 0;
    for (auto _ : state) {
        y = y >= scroll.maxScrollY() ? 0 : y + 1;
        scroll.setScrollY(y);
        h.frames(1);
        benchmark::DoNotOptimize(h.pixel(10, 10));
    }
}
BENCHMARK(BM_MissionsPanelScrolling)->Unit(benchmark::kMillisecond);

// Points rising in every frame under the open panel, as taps bring them: the ladder shows each.
static void BM_MissionsPanelPointsRising(benchmark::State& state) {
    GameHarness h;
    openTasks(h);
    for (auto _ : state) {
        h.game().getPointsCounter().addPoints(2);
        h.frames(1);
        benchmark::DoNotOptimize(h.pixel(10, 10));
    }
}
BENCHMARK(BM_MissionsPanelPointsRising)->Unit(benchmark::kMillisecond);

// A language switch with the panel open: every row lays itself out again, the list is stacked
// again and the next frame makes the rows' pictures anew.
static void BM_MissionsPanelLanguageSwitch(benchmark::State& state) {
    GameHarness h;
    openTasks(h);
    bool russian = false;
    for (auto _ : state) {
        russian = !russian;
        AppStrings::setLang(russian ? AppStrings::RU : AppStrings::EN);
        h.game().getLangUpdater().updateLang();
        h.frames(1);
        benchmark::DoNotOptimize(h.pixel(10, 10));
    }
}
BENCHMARK(BM_MissionsPanelLanguageSwitch)->Unit(benchmark::kMillisecond);
