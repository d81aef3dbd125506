#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <random>

#include "engine/audio/SilentAudioEngine.h"
#include "game/GameDisplay.h"
#include "game/gameDisplay/businessPanel/businessView/BusinessView.h"
#include "game/gameDisplay/businessPanel/BusinessesPanel.h"
#include "game/saveSystem/Saver.h"
#include "support/FirstStart.h"
#include "support/GameHarness.h"

using tallyhaven::testing::GameHarness;

namespace {

// AddressSanitizer keeps freed memory aside to catch late uses, so resident memory there says
// nothing of the game's; its leak check stands in for the measure.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool MEMORY_MEASURED = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool MEMORY_MEASURED = false;
#else
constexpr bool MEMORY_MEASURED = true;
#endif
#else
constexpr bool MEMORY_MEASURED = true;
#endif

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

// A day of play in a few seconds: a clock of two frames a second, taps on the first row and all
// over the screen at random, now and then a trip to the background. Memory stays flat and everything stored stays sane.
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
            if (roll < 0.25) {
                // The row a player taps most: the first business.
                h.tapOn(*h.game().getBusinessesPanel().getBusinessesView().front());
                ++taps;
            } else if (roll < 0.6) {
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
    if (MEMORY_MEASURED) EXPECT_LT(memoryPeak - memoryAtStart, 3e6);
    const auto& audio = static_cast<engine::SilentAudioEngine&>(h.session().audio());
    std::printf("sound requests kept: %zu\n", audio.log().size());
    EXPECT_LE(audio.log().size(), 2 * engine::SilentAudioEngine::LOG_KEPT);

    ASSERT_TRUE(h.game().getSaver().save());
    // The fuzzers' seed stores are stores of such a run: TALLYHAVEN_SOAK_KEEP_STORE=FILE keeps one.
    if (const char* keep = std::getenv("TALLYHAVEN_SOAK_KEEP_STORE"))
        std::filesystem::copy_file(h.storePath(), keep, std::filesystem::copy_options::overwrite_existing);
    std::ifstream in(h.storePath());
    const auto store = nlohmann::json::parse(in);
    EXPECT_TRUE(everyNumber(store, [](double v) { return std::isfinite(v) && v >= 0; })) << store.dump();
}
