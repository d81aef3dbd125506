#include <benchmark/benchmark.h>

#include "game/GameDisplay.h"
#include "game/gameDisplay/MoneyCounter.h"
#include "game/gameDisplay/PlayerOptions.h"
#include "game/gameDisplay/StarsCounter.h"
#include "game/gameDisplay/businessPanel/Business.h"
#include "game/gameDisplay/businessPanel/BusinessesPanel.h"
#include "support/FirstStart.h"
#include "support/GameHarness.h"

using tallyhaven::testing::GameHarness;

// One frame of the business list (update and drawing, offscreen 1920x1080) with all nine businesses
// open and managed, so money comes in every frame, at each buy amount (0 is Max). With Max every
// payment asks each row how many levels the balance buys; the balance pays for over a thousand
// levels of the first rows, the most a row ever counts in play.
static void BM_RowsFrameByBuyAmount(benchmark::State& state) {
    GameHarness h;
    tallyhaven::testing::getPastFirstStart(h);
    auto& game = h.game();
    game.getMoneyCounter().addMoney(1e300);
    game.getStarsCounter().addStars(100);
    for (const auto& b : game.getBusinessesPanel().getBusinesses()) {
        b->onUnlockTouch();
        b->onManagerUnlockTouch();
    }
    auto& money = game.getMoneyCounter();
    money.getMoney(money.getMoneyInfo());
    money.addMoney(1e40);
    game.getPlayerOptions().setBuyAmount(static_cast<int>(state.range(0)));
    h.runFor(1000);
    for (auto _ : state) {
        h.frames(1);
        benchmark::DoNotOptimize(h.pixel(10, 10));
    }
}
BENCHMARK(BM_RowsFrameByBuyAmount)->Arg(1)->Arg(10)->Arg(100)->Arg(0)->Unit(benchmark::kMillisecond);

// How many levels a balance buys at Max, asked after each payment: the first business at level 1
// with a balance that pays for about 1300 levels, and one on the edge of the next level.
static void BM_AffordableUpgrades(benchmark::State& state) {
    GameHarness h;
    tallyhaven::testing::getPastFirstStart(h);
    auto& business = *h.game().getBusinessesPanel().getBusinesses().at(0);
    auto& money = h.game().getMoneyCounter();
    money.addMoney(1e40);
    if (state.range(0) == 1) {
        // Exactly the price of the affordable run: the walk decides.
        const int n = business.getAffordableUpgrades(tallyhaven::Business::MAX_COUNT);
        money.getMoney(money.getMoneyInfo());
        money.addMoney(business.getUpgradeCost(n));
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(business.getAffordableUpgrades(tallyhaven::Business::MAX_COUNT));
    state.counters["levels"] = business.getAffordableUpgrades(tallyhaven::Business::MAX_COUNT);
}
BENCHMARK(BM_AffordableUpgrades)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
