#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/platform/SdlPlatform.h"

// The desktop clipboard, on SDL's window-less video driver (which keeps the text itself): what the
// game writes is what it reads back, and an empty clipboard reads as no text at all.
TEST(SdlPlatform, ClipboardGivesBackWhatWasWrittenAndNothingWhenEmpty) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    engine::SdlPlatform platform({320, 180}, "clipboard");
    bool written = false;
    platform.writeClipboardText("", [&](bool ok) { written = ok; });
    std::optional<std::string> read = "unset";
    platform.readClipboardText([&](std::optional<std::string> text) { read = std::move(text); });
    EXPECT_FALSE(read.has_value());

    const std::string code = "TH1.eyJhU2ltcGxlRGF0YSI6W119.00000000";
    platform.writeClipboardText(code, [&](bool ok) { written = ok; });
    EXPECT_TRUE(written);
    platform.readClipboardText([&](std::optional<std::string> text) { read = std::move(text); });
    EXPECT_EQ(read, code);
}
