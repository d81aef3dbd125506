#include <gtest/gtest.h>
#include <malloc.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

#include "engine/audio/SilentAudioEngine.h"
#include "game/GameDisplay.h"
#include "game/gameDisplay/businessPanel/BusinessesPanel.h"
#include "game/gameDisplay/businessPanel/businessView/BusinessView.h"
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

// Bytes the game holds on the heap: what it allocated and did not free.
double heapBytes() {
    return static_cast<double>(mallinfo2().uordblks);
}

// Resident memory of this process in bytes; it also holds what the allocator keeps for later.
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
        const bool sane =
            value.is_boolean() || value.is_string() ||
            (value.is_number() && std::isfinite(value.get<double>()) && value.get<double>() >= 0) ||
            (value.is_null() && start.contains(where) && start[where].is_null());
        if (!sane) out.push_back(where + " = " + value.dump());
    }
    return out;
}

}  // namespace

// A day of play in a few seconds: a clock of two frames a second, taps on the first row and all
// over the screen at random, now and then a trip to the background. Memory stays flat and everything stored
// stays sane.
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
    double memoryAtStart = 0, memoryPeak = 0, heapAtStart = 0, heapPeak = 0;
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
        // The first quarter settles pools, caches and the views the game builds when a panel first
        // opens; from then on nothing may grow.
        if (hour + 1 == std::max(1, static_cast<int>(hours / 4))) {
            memoryAtStart = residentBytes();
            heapAtStart = heapBytes();
        }
        memoryPeak = std::max(memoryPeak, residentBytes());
        heapPeak = std::max(heapPeak, heapBytes());
    }
    std::printf(
        "soaked %.0f virtual hours, %d taps; after the first quarter / at the end / peak: heap in use %.1f / "
        "%.1f / %.1f MB, resident %.1f / %.1f / %.1f MB\n",
        hours, taps, heapAtStart / 1e6, heapBytes() / 1e6, heapPeak / 1e6, memoryAtStart / 1e6,
        residentBytes() / 1e6, memoryPeak / 1e6);
    // The heap is the measure: resident memory also keeps what the allocator holds for later, which
    // steps up once when the whole game is built again (a save code imported) and stays.
    if (MEMORY_MEASURED) EXPECT_LT(heapPeak - heapAtStart, 2e6);
    const auto& audio = static_cast<engine::SilentAudioEngine&>(h.session().audio());
    std::printf("sound requests kept: %zu\n", audio.log().size());
    EXPECT_LE(audio.log().size(), 2 * engine::SilentAudioEngine::LOG_KEPT);

    ASSERT_TRUE(h.game().getSaver().save());
    // The fuzzers' seed stores are stores of such a run: TALLYHAVEN_SOAK_KEEP_STORE=FILE keeps one.
    if (const char* keep = std::getenv("TALLYHAVEN_SOAK_KEEP_STORE"))
        std::filesystem::copy_file(h.storePath(), keep, std::filesystem::copy_options::overwrite_existing);
    EXPECT_EQ(insaneValues(readStore(h), fresh), std::vector<std::string>{});
}
