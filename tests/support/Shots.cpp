/*
 * Writes a PNG screenshot of the running game into the folder the environment names, creating that
 * folder first; a failed screenshot fails the calling test without stopping it.
 */
#include "support/Shots.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "support/GameHarness.h"

namespace tallyhaven::testing {

void keepShot(GameHarness& h, const std::string& name) {
    const char* dir = std::getenv("TEST_SHOTS");
    if (!dir || !*dir) return;
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    const std::string path = (std::filesystem::path(dir) / (name + ".png")).string();
    EXPECT_TRUE(h.screenshot(path)) << path;
}

}  // namespace tallyhaven::testing
