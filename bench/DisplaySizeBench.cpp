#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/platform/Runtime.h"
#include "engine/render/OffscreenRenderer.h"
#include "game/GameDisplay.h"
#include "game/gameDisplay/PlayerOptions.h"
#include "game/gameDisplay/TopPanelView.h"
#include "game/gameDisplay/animations/SaveAnim.h"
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

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::nth_element(v.begin(), v.begin() + std::ptrdiff_t(v.size() / 2), v.end());
    return v[v.size() / 2];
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

// The whole frame split by the game screen's layers: only one layer is shown (none: the floor of
// filling the screen and running the frame), so the time is what that layer costs drawn whole.
static void BM_PhoneFrameLayer(benchmark::State& state) {
    static constexpr const char* LAYERS[] = {
        "none", "ScrollContainer", "TopPanelView", "BottomPanelView", "BannerController", "BuyAmountSwitch"};
    GameHarness h(phone());
    managedMainScreen(h, state.range(0) == 1);
    auto& game = h.game();
    const std::string layer = LAYERS[state.range(1)];
    for (int i = 0; i < game.numChildren(); ++i) {
        auto& child = *game.getChildAt(i);
        if (std::string(typeid(child).name()).find(layer) == std::string::npos) child.setVisible(false);
    }
    state.SetLabel(layer);
    engine::OffscreenRenderer whole(2532, 1170);
    for (auto _ : state) {
        h.frames(1);
        h.runtime().render(whole);
    }
}
BENCHMARK(BM_PhoneFrameLayer)
    ->ArgsProduct({{0, 1}, benchmark::CreateDenseRange(0, 5, 1)})
    ->Unit(benchmark::kMicrosecond);

// The same frame drawn over the kept picture, only where it changed. Most frames only move the
// line ("line_us", the median frame); a payout also writes the balance, and once a minute the
// autosave's confirmation plays for a few seconds (all in the mean).
static void BM_PhoneFrameDamageTracked(benchmark::State& state) {
    GameHarness h(phone());
    managedMainScreen(h, state.range(0) == 1);
    auto& kept = h.session().renderer();
    h.runtime().render(kept);
    double pixels = 0;
    std::vector<double> times;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        h.frames(1);
        h.runtime().render(kept);
        times.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
        for (const auto& r : kept.lastDamage().rects) pixels += r.width * r.height;
        if (kept.lastDamage().full) pixels += 2532.0 * 1170;
    }
    state.counters["pixels"] = benchmark::Counter(pixels, benchmark::Counter::kAvgIterations);
    state.counters["line_us"] = median(std::move(times));
    state.counters["zoom"] = h.game().getZoom();
}
BENCHMARK(BM_PhoneFrameDamageTracked)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Frames while the save confirmation plays (its badge, ribbon and light sweep under one shadow),
// drawn over the kept picture.
static void BM_PhoneFrameSaveEffect(benchmark::State& state) {
    GameHarness h(phone());
    managedMainScreen(h, state.range(0) == 1);
    auto& kept = h.session().renderer();
    h.runtime().render(kept);
    auto& effect = *h.game().getTopPanelView()->getSaveAnim();
    for (auto _ : state) {
        if (!effect.isPlaying()) effect.play();
        h.frames(1);
        h.runtime().render(kept);
    }
}
BENCHMARK(BM_PhoneFrameSaveEffect)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
