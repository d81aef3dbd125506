#include <benchmark/benchmark.h>

#include "app/Session.h"
#include "engine/platform/Runtime.h"
#include "support/GameHarness.h"

using tallyhaven::testing::GameHarness;

// One frame of the game screen as a player sees it: the frame's update and its offscreen drawing
// at 1920x1080.
static void BM_GameFrame(benchmark::State& state) {
    GameHarness h;
    h.runFor(1000);
    for (auto _ : state) {
        h.frames(1);
        benchmark::DoNotOptimize(h.pixel(10, 10));
    }
}
BENCHMARK(BM_GameFrame)->Unit(benchmark::kMillisecond);

// The update alone, without drawing.
static void BM_GameUpdate(benchmark::State& state) {
    GameHarness h;
    h.runFor(1000);
    for (auto _ : state) h.frames(1);
}
BENCHMARK(BM_GameUpdate)->Unit(benchmark::kMicrosecond);
