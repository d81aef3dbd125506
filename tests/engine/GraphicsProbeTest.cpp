/*
 * Checks that a graphics verdict survives being stored in a folder, and that a child process
 * delivers one through its output and exit status. Small shell scripts in a temporary folder play
 * the child, and each is started, then polled until it answers.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/render/SdlGraphicsProbe.h"
#include "support/TempDir.h"

using engine::SdlGraphicsProbe;
using Gpu = SdlGraphicsProbe::Gpu;
namespace fs = std::filesystem;

namespace {

// A stand-in for the program: a shell script that answers as the probe would, or fails.
fs::path program(const fs::path& dir, const std::string& body) {
    const fs::path p = dir / "probe.sh";
    // The unnamed stream closes at the end of this statement, so the script is complete on disk
    // before anything runs it.
    std::ofstream(p) << "#!/bin/sh\n" << body << "\n";
    fs::permissions(p, fs::perms::owner_all);
    return p;
}

// Polls up to 500 times, 10 ms apart, so a hung probe fails after about five seconds instead of
// blocking. ADD_FAILURE does not return, and it fails the test even where UNKNOWN is expected.
Gpu answerOf(SdlGraphicsProbe& probe) {
    for (int i = 0; i < 500; ++i) {
        if (auto gpu = probe.poll()) return *gpu;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ADD_FAILURE() << "the probe never ended";
    return Gpu::UNKNOWN;
}

}  // namespace

TEST(GraphicsProbe, TheAnswerIsKeptForTheNextStartAndAnythingUnreadableIsUnknown) {
    tallyhaven::testing::TempDir dir;
    EXPECT_EQ(SdlGraphicsProbe::recorded(dir.path()), Gpu::UNKNOWN);
    ASSERT_TRUE(SdlGraphicsProbe::record(dir.path(), Gpu::SOFTWARE));
    EXPECT_EQ(SdlGraphicsProbe::recorded(dir.path()), Gpu::SOFTWARE);
    ASSERT_TRUE(SdlGraphicsProbe::record(dir.path(), Gpu::HARDWARE));
    EXPECT_EQ(SdlGraphicsProbe::recorded(dir.path()), Gpu::HARDWARE);
    for (const char* text : {"", "{", "[]", "{\"gpu\": 1}", "{\"gpu\": \"fast\"}"}) {
        std::ofstream(dir.path() / SdlGraphicsProbe::RECORD_FILE, std::ios::trunc) << text;
        EXPECT_EQ(SdlGraphicsProbe::recorded(dir.path()), Gpu::UNKNOWN) << text;
    }
    EXPECT_FALSE(SdlGraphicsProbe::record(dir.path() / "missing", Gpu::SOFTWARE));
}

TEST(GraphicsProbe, ABackgroundProbeGivesItsAnswerOnceItEndsAndAFailedOneIsUnknown) {
    tallyhaven::testing::TempDir dir;
    // The first script answers only if it gets the flag as its first argument; the third shows
    // that a nonzero exit overrides a valid word already printed.
    const std::pair<const char*, Gpu> cases[] = {
        {"[ \"$1\" = --probe-graphics ] && echo 'hardware'", Gpu::HARDWARE},
        {"echo software", Gpu::SOFTWARE},
        {"echo hardware; exit 1", Gpu::UNKNOWN},
        {"kill -9 $$", Gpu::UNKNOWN},
    };
    for (const auto& [body, expected] : cases) {
        SdlGraphicsProbe probe;
        ASSERT_TRUE(probe.start(program(dir.path(), body)));
        EXPECT_EQ(answerOf(probe), expected) << body;
        EXPECT_FALSE(probe.running());
    }
    SdlGraphicsProbe none;
    EXPECT_FALSE(none.start(dir.path() / "no such program"));
    // One that never answers is ended with its owner.
    SdlGraphicsProbe slow;
    ASSERT_TRUE(slow.start(program(dir.path(), "sleep 30")));
    // Polling a running child comes back empty at once.
    EXPECT_FALSE(slow.poll());
}
