// What a frame costs where the screen changes most: the business column dragged the whole time,
// against a plain fill of the same area (the floor of any drawing there), and the whole screen
// drawn at 720p and at 1080p, per pixel.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>

#include "app/Session.h"
#include "engine/display/ScrollContainer.h"
#include "engine/platform/Runtime.h"
#include "engine/render/OffscreenRenderer.h"
#include "game/GameDisplay.h"
#include "support/FirstStart.h"
#include "support/GameHarness.h"

using tallyhaven::testing::GameHarness;

namespace {

using tallyhaven::testing::nineManaged;

double seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// Pixels drawn again and pixels moved by the last frame, added to the run's sums.
struct Damage {
    double drawn = 0, moved = 0;

    void add(const engine::Renderer& kept) {
        for (const auto& r : kept.lastDamage().rects) drawn += r.width * r.height;
        for (const auto& m : kept.lastDamage().moves) moved += m.area.width * m.area.height;
        if (kept.lastDamage().full) drawn += double(kept.outputWidth()) * kept.outputHeight();
    }

    void report(benchmark::State& state) const {
        state.counters["drawn"] = benchmark::Counter(drawn, benchmark::Counter::kAvgIterations);
        state.counters["moved"] = benchmark::Counter(moved, benchmark::Counter::kAvgIterations);
    }
};

}  // namespace

// The column dragged up and down by 40 units a frame; only the drawing is timed.
static void BM_DraggedColumnFrame(benchmark::State& state) {
    GameHarness h;
    nineManaged(h);
    auto& kept = h.session().renderer();
    const auto& scroll = *h.game().getScroll();
    const engine::Rect area = scroll.bounds(nullptr);
    const double x = area.x + area.width / 2, y = area.y + area.height / 2;
    h.runtime().render(kept);
    h.down(x, y);
    bool up = true;
    Damage damage;
    for (auto _ : state) {
        h.move(x, up ? y - 40 : y);
        up = !up;
        const auto start = std::chrono::steady_clock::now();
        h.runtime().render(kept);
        state.SetIterationTime(seconds(start));
        damage.add(kept);
    }
    // Pixels drawn again and pixels moved, a frame.
    damage.report(state);
    h.up(x, y);
}
BENCHMARK(BM_DraggedColumnFrame)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The window's drag as bench/window/measure.py makes it: at 1280x720, ten seconds into play, the
// finger goes 60 pixels up and down again frame after frame. A frame is what the window does for
// it: the touch and the game's frame, then the drawing.
static void BM_DraggedColumnWindowFrame(benchmark::State& state) {
    GameHarness::Options o;
    o.device = {1280, 720};
    GameHarness h(o);
    nineManaged(h);
    auto& kept = h.session().renderer();
    const engine::Rect area = h.game().getScroll()->bounds(nullptr);
    const double x = area.x + area.width / 2, y = area.y + area.height / 2;
    h.frames(600);
    h.runtime().render(kept);
    h.down(x, y);
    bool up = true;
    Damage damage;
    for (auto _ : state) {
        h.move(x, up ? y - 45 : y);
        up = !up;
        h.runtime().render(kept);
        damage.add(kept);
    }
    damage.report(state);
    h.up(x, y);
}
BENCHMARK(BM_DraggedColumnWindowFrame)->Unit(benchmark::kMicrosecond);

// A plain opaque fill of the column's area at 1080p: the least drawing it can cost.
static void BM_PlainFillOfTheColumnArea(benchmark::State& state) {
    GameHarness h;
    const engine::Rect area = h.game().getScroll()->bounds(nullptr);
    const double s = 1080.0 / 540;
    engine::OffscreenRenderer fill(int(std::lround(area.width * s)), int(std::lround(area.height * s)));
    for (auto _ : state) {
        fill.clearTarget(0x2060A0, 1);
        fill.flush();
        benchmark::DoNotOptimize(fill.readPixel(0, 0));
    }
}
BENCHMARK(BM_PlainFillOfTheColumnArea)->Unit(benchmark::kMicrosecond);

// The whole main screen drawn anew at a device size; "ns_per_px" is what to compare across sizes.
static void BM_WholeScreen(benchmark::State& state) {
    GameHarness::Options o;
    o.device = {int(state.range(0)), int(state.range(1))};
    GameHarness h(o);
    nineManaged(h);
    auto& kept = h.session().renderer();
    double spent = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        kept.invalidatePicture();
        h.runtime().render(kept);
        kept.flush();
        spent += seconds(start);
    }
    const double pixels = double(state.range(0)) * double(state.range(1));
    state.counters["ns_per_px"] = spent * 1e9 / (double(state.iterations()) * pixels);
}
BENCHMARK(BM_WholeScreen)->Args({1280, 720})->Args({1920, 1080})->Unit(benchmark::kMillisecond);
