#include <benchmark/benchmark.h>

#include <memory>

#include "engine/audio/SilentAudioEngine.h"
#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/core/Timer.h"
#include "game/gameDisplay/Modificators.h"
#include "game/gameDisplay/MoneyCounter.h"
#include "game/gameDisplay/PointsCounter.h"
#include "game/gameDisplay/StarsCounter.h"
#include "game/gameDisplay/businessPanel/Business.h"
#include "game/gameDisplay/businessPanel/BusinessesPanel.h"
#include "game/gameDisplay/roulettePanel/RouletteGame.h"
#include "game/saveSystem/IData.h"
#include "game/utils/SoundPlayer.h"
#include "game/utils/SoundPlayerSingleton.h"

using namespace tallyhaven;

namespace {

// The catalogue as the game screen holds it: every business open and managed.
struct Catalogue {
    Catalogue() {
        Modificators::resetInstance();
        SoundPlayerSingleton::soundPlayer = &player;
        panel = std::make_shared<BusinessesPanel>(money, stars, nullptr, nullptr, points, clock, scheduler);
        money.addMoney(1e30);
        stars.addStars(100);
        for (const auto& b : panel->getBusinesses()) {
            b->onUnlockTouch();
            b->onManagerUnlockTouch();
        }
    }
    engine::ManualClock clock{1'700'000'000'000};
    engine::TimerScheduler scheduler{clock};
    engine::SilentAudioEngine audio{clock};
    SoundPlayer player{audio};
    MoneyCounter money;
    StarsCounter stars;
    PointsCounter points;
    std::shared_ptr<BusinessesPanel> panel;
};

// The top panel asks for the income per second at every beat of its refresh.
void BM_CatalogueAllProfit(benchmark::State& state) {
    Catalogue c;
    for (auto _ : state) benchmark::DoNotOptimize(c.panel->getAllProfit());
}
BENCHMARK(BM_CatalogueAllProfit);

// The catalogue's share of a save: nine arrays of 17 values.
void BM_CatalogueRecord(benchmark::State& state) {
    Catalogue c;
    for (auto _ : state) benchmark::DoNotOptimize(c.panel->getData());
}
BENCHMARK(BM_CatalogueRecord);

// The catalogue's share of a load: nine businesses re-test what is affordable and announce it.
void BM_CatalogueLoad(benchmark::State& state) {
    Catalogue c;
    const auto record = c.panel->getData();
    for (auto _ : state) c.panel->setData(record.get());
}
BENCHMARK(BM_CatalogueLoad);

// One press of "Update variants" on the roulette screen: the next combination and its candidates.
void BM_RouletteUpdateAndVariants(benchmark::State& state) {
    MoneyCounter money;
    engine::Random random(42);
    RouletteGame game(money, random);
    for (auto _ : state) {
        game.onUpdateVariantsClick();
        benchmark::DoNotOptimize(game.getVariants());
    }
}
BENCHMARK(BM_RouletteUpdateAndVariants);

}  // namespace
