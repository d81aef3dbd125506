#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>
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

nlohmann::json readStore(const GameHarness& h) {
    std::ifstream in(h.storePath());
    return nlohmann::json::parse(in);
}

// Where the store holds something other than a finite, non-negative number or a flag. A null is how
// not-a-number is stored, which the game uses for "not yet" (a boost never started): one is sane
// only where the store of a fresh game held one too.
std::vector<std::string> insaneValues(const nlohmann::json& store, const nlohmann::json& fresh) {
    std::vector<std::string> out;
    const auto start = fresh.flatten(), now = store.flatten();
    for (const auto& [where, value] : now.items()) {
        const bool sane = value.is_boolean() || value.is_string() ||
                          (value.is_number() && std::isfinite(value.get<double>()) && value.get<double>() >= 0) ||
                          (value.is_null() && start.contains(where) && start[where].is_null());
        if (!sane) out.push_back(where + " = " + value.dump());
    }
    return out;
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
    ASSERT_TRUE(h.game().getSaver().save());
    const nlohmann::json fresh = readStore(h);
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
    EXPECT_EQ(insaneValues(readStore(h), fresh), std::vector<std::string>{});
}
