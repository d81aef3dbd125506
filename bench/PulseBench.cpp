// The bottom bar's pulsing buttons over rows that stand still, against the same still rows with
// nothing pulsing: a frame each (update and the drawing over the kept picture, 1280x720), as the
// window draws them. The window's figure for the same pair is in bench/window/measure.py.
#include <benchmark/benchmark.h>

#include "app/Session.h"
#include "engine/platform/Runtime.h"
#include "engine/render/Renderer.h"
#include "support/FirstStart.h"
#include "support/GameHarness.h"

using tallyhaven::testing::GameHarness;

namespace {

// Nine businesses open, none managed: the rows stand still. With stars and money the gold game,
// the roulette and the shop have news and their buttons pulse; without, nothing moves.
void stillRows(GameHarness& h, bool pulsing) {
    tallyhaven::testing::nineOpen(h, false, pulsing ? 1e15 : 0, pulsing ? 50 : 0);
}

void frames(benchmark::State& state, bool pulsing) {
    GameHarness::Options o;
    o.device = {1280, 720};
    GameHarness h(o);
    stillRows(h, pulsing);
    auto& kept = h.session().renderer();
    h.runtime().render(kept);
    double pixels = 0;
    for (auto _ : state) {
        h.frames(1);
        h.runtime().render(kept);
        kept.flush();
        for (const auto& r : kept.lastDamage().rects) pixels += r.width * r.height;
    }
    state.counters["pixels"] = benchmark::Counter(pixels, benchmark::Counter::kAvgIterations);
}

}  // namespace

static void BM_StillRowsPulsingButtons(benchmark::State& state) {
    frames(state, true);
}
BENCHMARK(BM_StillRowsPulsingButtons)->Unit(benchmark::kMicrosecond);

static void BM_StillRowsNothingPulsing(benchmark::State& state) {
    frames(state, false);
}
BENCHMARK(BM_StillRowsNothingPulsing)->Unit(benchmark::kMicrosecond);
