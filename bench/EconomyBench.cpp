/*
 * Measures the economy without any views: the cost of running nine managed businesses for an hour
 * of frames, and of saving and loading their state. Economy owns the manual clock, the timer
 * scheduler, the counters and the businesses, and acts as the save object for all nine businesses.
 * The play benchmark moves the clock and then the scheduler, while the other two register the
 * economy with a Saver that works in a temporary directory.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Timer.h"
#include "game/gameDisplay/MoneyCounter.h"
#include "game/gameDisplay/PointsCounter.h"
#include "game/gameDisplay/StarsCounter.h"
#include "game/gameDisplay/businessPanel/Business.h"
#include "game/saveSystem/Data.h"
#include "game/saveSystem/Saver.h"
#include "support/TempDir.h"

using namespace tallyhaven;

namespace {

struct Start {
    // The fields stand in the order in which the Business constructor takes them.
    double profit, cost, speed, unlock;
    int stars;
};

// The nine businesses of the catalogue.
const Start CATALOGUE[] = {
    {2, 2, 20, -1, 0},
    {172, 110, 8, 30000, 2},
    {28440, 2860, 1.77, 36870000, 3},
    {2260000, 77000, 0.52, 24480000000, 4},
    {197440000, 2460000, 0.17, 56424000000000, 5},
    {14000000000, 60000000, 0.07, 12560600000000000, 6},
    {3204200000000, 6930000000, 0.023, 4228162000000000000, 7},
    {40542660000000, 41600000000, 0.009, 1.682856009e21, 8},
    {503440000000000, 258350000000, 0.004, 5.4438040001e23, 9},
};

// The whole economy of a game screen, without its views: counters, nine businesses, the saver.
struct Economy : IObjectWithData {
    // Declared before the scheduler that is built on it. The businesses come last, so they are
    // destroyed before the clock, scheduler and counters they were given.
    engine::ManualClock clock{1'700'000'000'000};
    engine::TimerScheduler scheduler{clock};
    MoneyCounter money;
    StarsCounter stars;
    PointsCounter points;
    std::vector<std::unique_ptr<Business>> aBusinesses;

    Economy() {
        for (int i = 0; i < 9; ++i) {
            const Start& s = CATALOGUE[i];
            aBusinesses.push_back(std::make_unique<Business>(nullptr, i, "business", nullptr, money, stars,
                                                             s.profit, s.cost, s.speed, s.unlock, s.stars,
                                                             points, clock, scheduler));
        }
    }
    // Every business open, with a manager, an offline manager and some progress.
    void hireEveryone() {
        for (auto& b : aBusinesses) {
            // Starting from the business's own array keeps the slots not set here. The slots are
            // positional, so these indexes must follow the layout Business uses.
            DataArray a = b->getDataArray();
            a[0] = true;
            a[1] = true;
            a[2] = 120.0;
            a[15] = true;
            a[16] = 25.0;
            b->setDataArray(&a);
            b->start();
        }
    }

    // Stores one array per business under its own key, the same key setData looks it up by.
    std::unique_ptr<IData> getData() override {
        auto data = std::make_unique<Data>("businessPanelData");
        for (auto& b : aBusinesses) data->putArray(b->getDataArrayKey(), b->getDataArray());
        return data;
    }
    void setData(const IData* data) override {
        // With no record the businesses keep the state they have.
        if (!data) return;
        for (auto& b : aBusinesses) b->setDataArray(data->getArray(b->getDataArrayKey()));
    }
    // Must stay equal to the name given to Data in getData.
    std::string getDataKey() const override { return "businessPanelData"; }

    void registerWith(Saver& saver) {
        saver.addObjectWithData(money);
        saver.addObjectWithData(stars);
        saver.addObjectWithData(points);
        saver.addObjectWithData(*this);
    }
};

// An hour of play at 60 frames a second with every manager filling its line.
void BM_NineManagedBusinessesForAnHour(benchmark::State& state) {
    // Built once, so every further iteration plays another hour on the same economy instead of
    // starting afresh.
    Economy economy;
    economy.hireEveryone();
    std::int64_t frames = 0;
    for (auto _ : state) {
        for (int frame = 0; frame < 60 * 3600; ++frame) {
            // Time moves first, so the scheduler works from the new frame's time.
            economy.clock.advance(1000.0 / 60);
            economy.scheduler.advance();
        }
        frames += 60 * 3600;
    }
    benchmark::DoNotOptimize(economy.money.getExactMoney());
    // Inverting the rate gives seconds per frame: 216 ms for the 216000 frames of one iteration
    // would show as 1 microsecond.
    state.counters["perFrame"] = benchmark::Counter(
        static_cast<double>(frames), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_NineManagedBusinessesForAnHour)->Unit(benchmark::kMillisecond);

void BM_FullSave(benchmark::State& state) {
    tallyhaven::testing::TempDir dir;
    Economy economy;
    economy.hireEveryone();
    economy.money.addMoney(123456789.25);
    Saver saver(dir.path(), "tallyhaven70516");
    economy.registerWith(saver);
    saver.load();
    for (auto _ : state) benchmark::DoNotOptimize(saver.save());
}
BENCHMARK(BM_FullSave)->Unit(benchmark::kMicrosecond);

void BM_FullLoad(benchmark::State& state) {
    tallyhaven::testing::TempDir dir;
    {
        // The inner scope ends this economy and its saver before the second pair opens the same
        // directory and save name.
        Economy economy;
        economy.hireEveryone();
        Saver saver(dir.path(), "tallyhaven70516");
        economy.registerWith(saver);
        saver.save();
    }
    // Nobody is hired here, so the first load changes fresh businesses and later loads repeat the
    // same record over them.
    Economy economy;
    Saver saver(dir.path(), "tallyhaven70516");
    economy.registerWith(saver);
    for (auto _ : state) saver.load();
}
BENCHMARK(BM_FullLoad)->Unit(benchmark::kMicrosecond);

}  // namespace
