#include <benchmark/benchmark.h>

#include "engine/platform/Runtime.h"
#include "engine/render/OffscreenRenderer.h"
#include "game/GameDisplay.h"
#include "support/FirstStart.h"
#include "support/GameHarness.h"

using tallyhaven::testing::GameHarness;

namespace {

// The main screen with the first business managed: its line fills by itself every frame.
void managedMainScreen(GameHarness& h) {
    tallyhaven::testing::getPastFirstStart(h);
    tallyhaven::testing::manageFirstBusiness(h);
}

}  // namespace

// One frame of it (update and drawing, offscreen 1920x1080) drawn whole...
static void BM_ManagedFrameFull(benchmark::State& state) {
    GameHarness h;
    managedMainScreen(h);
    engine::OffscreenRenderer whole(1920, 1080);
    for (auto _ : state) {
        h.frames(1);
        h.runtime().render(whole);
    }
}
BENCHMARK(BM_ManagedFrameFull)->Unit(benchmark::kMillisecond);

// ... and drawn over the kept picture, only where it changed.
static void BM_ManagedFrameDamageTracked(benchmark::State& state) {
    GameHarness h;
    managedMainScreen(h);
    auto& kept = h.session().renderer();
    h.runtime().render(kept);
    double pixels = 0;
    for (auto _ : state) {
        h.frames(1);
        h.runtime().render(kept);
        for (const auto& r : kept.lastDamage().rects) pixels += r.width * r.height;
        if (kept.lastDamage().full) pixels += 1920.0 * 1080;
    }
    state.counters["pixels"] = benchmark::Counter(pixels, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ManagedFrameDamageTracked)->Unit(benchmark::kMillisecond);
