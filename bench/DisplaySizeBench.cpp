#include <benchmark/benchmark.h>

#include "engine/platform/Runtime.h"
#include "engine/render/OffscreenRenderer.h"
#include "game/GameDisplay.h"
#include "game/gameDisplay/PlayerOptions.h"
#include "support/FirstStart.h"
#include "support/GameHarness.h"

using tallyhaven::PlayerOptions;
using tallyhaven::testing::GameHarness;

namespace {

// A phone's screen in device pixels (844 x 390 CSS px at 3 pixels each), the main screen with the
// first business managed, in the normal or the large size.
GameHarness::Options phone() {
    GameHarness::Options o;
    o.device = {2532, 1170};
    return o;
}

void managedMainScreen(GameHarness& h, bool large) {
    tallyhaven::testing::getPastFirstStart(h);
    if (large) {
        // The game opens again on the new size, its screen made on the new scene's second frame.
        h.game().getPlayerOptions().setDisplaySize(PlayerOptions::DisplaySize::Large);
        h.frames(3);
    }
    tallyhaven::testing::manageFirstBusiness(h);
}

}  // namespace

// One frame drawn whole (update and drawing offscreen): Arg 0 normal, 1 large.
static void BM_PhoneFrameFull(benchmark::State& state) {
    GameHarness h(phone());
    managedMainScreen(h, state.range(0) == 1);
    engine::OffscreenRenderer whole(2532, 1170);
    for (auto _ : state) {
        h.frames(1);
        h.runtime().render(whole);
    }
    state.counters["zoom"] = h.game().getZoom();
}
BENCHMARK(BM_PhoneFrameFull)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The same frame drawn over the kept picture, only where it changed.
static void BM_PhoneFrameDamageTracked(benchmark::State& state) {
    GameHarness h(phone());
    managedMainScreen(h, state.range(0) == 1);
    auto& kept = h.session().renderer();
    h.runtime().render(kept);
    double pixels = 0;
    for (auto _ : state) {
        h.frames(1);
        h.runtime().render(kept);
        for (const auto& r : kept.lastDamage().rects) pixels += r.width * r.height;
        if (kept.lastDamage().full) pixels += 2532.0 * 1170;
    }
    state.counters["pixels"] = benchmark::Counter(pixels, benchmark::Counter::kAvgIterations);
    state.counters["zoom"] = h.game().getZoom();
}
BENCHMARK(BM_PhoneFrameDamageTracked)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
