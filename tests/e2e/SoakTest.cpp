#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <random>

#include "game/GameDisplay.h"
#include "game/saveSystem/Saver.h"
#include "support/FirstStart.h"
#include "support/GameHarness.h"

using tallyhaven::testing::GameHarness;

namespace {

// Resident memory of this process in bytes.
double residentBytes() {
    std::ifstream in("/proc/self/statm");
    double size = 0, resident = 0;
    in >> size >> resident;
    return resident * static_cast<double>(::sysconf(_SC_PAGESIZE));
}

// Every number anywhere in `j`; false for a null, which is how not-a-number is stored.
bool everyNumber(const nlohmann::json& j, const std::function<bool(double)>& ok) {
    if (j.is_null()) return false;
    if (j.is_number()) return ok(j.get<double>());
    if (j.is_array() || j.is_object()) {
        for (const auto& e : j)
            if (!everyNumber(e, ok)) return false;
    }
    return true;
}

}  // namespace

// A day of play in a few seconds: a clock of two frames a second, random taps all over the screen,
// now and then a trip to the background. Memory stays flat and everything stored stays sane.
TEST(Soak, ADayOfRandomPlayKeepsMemoryFlatAndTheStoreSane) {
    const char* hoursText = std::getenv("TALLYHAVEN_SOAK_HOURS");
    const double hours = hoursText ? std::atof(hoursText) : 24;
    GameHarness::Options options;
    options.fps = 2;
    GameHarness h(options);
    tallyhaven::testing::getPastFirstStart(h);
    std::mt19937 random(2026);
    std::uniform_real_distribution<double> x(0, 960), y(0, 540), chance(0, 1);

    const double start = h.now(), hourMs = 3'600'000;
    double memoryAtStart = 0, memoryPeak = 0;
    int taps = 0;
    for (int hour = 0; hour < hours; ++hour) {
        const double end = start + (hour + 1) * hourMs;
        while (h.now() < end) {
            const double roll = chance(random);
            if (roll < 0.6) {
                h.tap(x(random), y(random));
                ++taps;
            } else if (roll < 0.6005) {
                h.deactivate();
                h.activate();
            } else {
                h.frames(1);
            }
        }
        // The first hour settles pools, caches and the allocator; from then on nothing may grow.
        if (hour == 0) memoryAtStart = residentBytes();
        memoryPeak = std::max(memoryPeak, residentBytes());
    }
    const double memoryAtEnd = residentBytes();
    std::printf("soaked %.0f virtual hours, %d taps; resident memory after the first hour %.1f MB, at the end "
                "%.1f MB, peak %.1f MB\n",
                hours, taps, memoryAtStart / 1e6, memoryAtEnd / 1e6, memoryPeak / 1e6);
    EXPECT_LT(memoryPeak - memoryAtStart, 8e6);

    ASSERT_TRUE(h.game().getSaver().save());
    std::ifstream in(h.storePath());
    const auto store = nlohmann::json::parse(in);
    EXPECT_TRUE(everyNumber(store, [](double v) { return std::isfinite(v) && v >= 0; })) << store.dump();
}
