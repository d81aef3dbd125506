#include <benchmark/benchmark.h>

#include "engine/core/Clock.h"
#include "game/GameDisplay.h"
#include "game/gameDisplay/MoneyCounter.h"
#include "game/saveSystem/Saver.h"
#include "game/saveTransfer/SaveCode.h"
#include "game/saveTransfer/SaveSummary.h"
#include "support/FirstStart.h"
#include "support/GameHarness.h"

using namespace tallyhaven;
using tallyhaven::testing::GameHarness;
using tallyhaven::testing::getPastFirstStart;

namespace {

// A whole save of the real game (every record, flushed to disk). Arg 0: no backups at all;
// 1: backups attached but not due, as for every save but one an hour; 2: a backup at every save,
// the hour having passed and the store changed each time (the once-an-hour case, made every time).
void BM_GameSave(benchmark::State& state) {
    GameHarness h;
    getPastFirstStart(h);
    auto& saver = h.game().getSaver();
    const auto mode = state.range(0);
    if (mode == 0) saver.setBackups(nullptr);
    saver.save();
    saver.save();
    for (auto _ : state) {
        if (mode == 2) {
            state.PauseTiming();
            h.session().manualClock()->advance(60 * 60 * 1000);
            h.game().getMoneyCounter().addMoney(1);
            state.ResumeTiming();
        }
        benchmark::DoNotOptimize(saver.save());
    }
}
BENCHMARK(BM_GameSave)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// The export button's work: the game's fresh records and their code; and the import's check.
void BM_SaveCodeExportAndCheck(benchmark::State& state) {
    GameHarness h;
    getPastFirstStart(h);
    auto& saver = h.game().getSaver();
    std::size_t length = 0;
    for (auto _ : state) {
        const std::string code = SaveCode::encode(saver.snapshot());
        length = code.size();
        benchmark::DoNotOptimize(SaveCode::decode(code));
    }
    state.counters["codeLength"] = static_cast<double>(length);
}
BENCHMARK(BM_SaveCodeExportAndCheck)->Unit(benchmark::kMicrosecond);

// The figures of the import card and of each line of --list-backups: the owners read the store.
void BM_SaveSummary(benchmark::State& state) {
    GameHarness h;
    getPastFirstStart(h);
    const auto store = h.game().getSaver().snapshot();
    for (auto _ : state) benchmark::DoNotOptimize(SaveSummary::of(store));
}
BENCHMARK(BM_SaveSummary)->Unit(benchmark::kMicrosecond);

}  // namespace
