// The bottom bar's pulsing buttons over rows that stand still, against the same still rows with
// nothing pulsing: a frame each (update and the drawing over the kept picture, 1280x720), as the
// window draws them. The window's figure for the same pair is in bench/window/measure.py.
#include <benchmark/benchmark.h>

#include <fstream>
#include <nlohmann/json.hpp>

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
    tallyhaven::testing::getPastFirstStart(h);
    nlohmann::json keys = nlohmann::json::array(), values = nlohmann::json::array();
    for (int i = 0; i < 9; ++i) {
        keys.push_back("businessDataArray" + std::to_string(i));
        values.push_back({true, false, 10, 2, 2, 0, 20, 0, 85, 55, 0, 250, 2, 15, false, false, 0});
    }
    const nlohmann::json store = {{"aSimpleData",
                                   {{"moneyCounter", {"money"}, {pulsing ? 1e15 : 0}},
                                    {"starsCounter", {"stars"}, {pulsing ? 50 : 0}},
                                    {"pointsCounter", {"points"}, {0}},
                                    {"businessPanelData", keys, values},
                                    {"settingsData", {"cbSound", "cbMusic", "lang"}, {0, 0, 1}},
                                    {"offlineProfitPanel", {"saveTime"}, {h.now()}},
                                    {"bannerController", {"isFirstPlay"}, {0}},
                                    {"firstLangSelectData", {"isShown"}, {1}},
                                    {"gameDisplayDataKey", {"isFirstPlay"}, {0}}}}};
    h.session().quit();
    std::ofstream(h.storePath(), std::ios::trunc) << store.dump();
    h.restart();
    h.runFor(3000);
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
