#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace tallyhaven::app {

struct Options {
    bool headless = false;
    std::optional<int> width, height;  // --size
    std::optional<std::string> dataDir;
    std::optional<std::uint64_t> seed;
    std::optional<double> clockStart;
    int fps = 60;
    std::optional<std::string> script;
    std::optional<std::string> screenshot;
    // The store's tools, run instead of the game (one at a time).
    bool listBackups = false;
    std::optional<std::string> restoreBackup;  // WHEN
    std::optional<std::string> exportSave;     // FILE
    std::optional<std::string> importSave;     // FILE
    bool help = false;
    bool version = false;
};

struct ParseResult {
    Options options;
    std::string error;  // empty when the command line was good
};

ParseResult parseCommandLine(int argc, const char* const* argv);
const char* usageText();

}  // namespace tallyhaven::app
