#include <benchmark/benchmark.h>

#include "game/AppStrings.h"
#include "game/GameDisplay.h"
#include "game/gameDisplay/MoneyCounter.h"
#include "game/gameDisplay/StarsCounter.h"
#include "game/gameDisplay/buySellPanel/BuySellPanel.h"
#include "game/gameDisplay/roulettePanel/RoulettePanel.h"
#include "game/gameDisplay/roulettePanel/rouletteGameView/Roulette.h"
#include "game/gameDisplay/roulettePanel/rouletteGameView/RouletteGameView.h"
#include "support/FirstStart.h"
#include "support/GameHarness.h"

using namespace tallyhaven;
using tallyhaven::testing::GameHarness;
using tallyhaven::testing::getPastFirstStart;

// One frame of the game screen drawn offscreen at 1920x1080 with a mini-game open over it:
// (0) the roulette with its five reels spinning, a new spin started whenever they stop;
// (1) the gold game, its rate stepping once a second and the chart redrawn.
static void BM_GameFrameWithMiniGame(benchmark::State& state) {
    GameHarness h;
    getPastFirstStart(h);
    h.game().getStarsCounter().addStars(100);
    h.game().getMoneyCounter().addMoney(1e9);
    auto& roulette = *h.game().getRoulettePanel();
    auto& gold = *h.game().getBuySellPanel();
    RouletteGame& rules = roulette.getRouletteGame();
    if (state.range(0) == 0) {
        roulette.show();
        rules.onBidClick(10);
    } else {
        gold.show();
        gold.getBuySellGame().onBuyTouch();
    }
    h.runFor(1000);
    for (auto _ : state) {
        if (state.range(0) == 0 && roulette.getGameView().getRoulette().isComplete()) {
            rules.onUpdateVariantsClick();
            rules.onBidClick(10);
            rules.onPlayClick();
        }
        h.frames(1);
        benchmark::DoNotOptimize(h.pixel(10, 10));
    }
    AppStrings::setLang(AppStrings::RU);
}
BENCHMARK(BM_GameFrameWithMiniGame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
