#include "app/App.h"

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <iostream>
#include <sstream>

#include "app/CommandLine.h"
#include "app/SaveCommands.h"
#include "app/Script.h"
#include "app/Session.h"
#include "engine/core/Clock.h"
#include "engine/render/SdlGraphicsProbe.h"
#include "engine/storage/FolderLock.h"
#include "game/GameDisplay.h"

namespace tallyhaven::app {

namespace fs = std::filesystem;

namespace {

// How long the store's tools wait for a game on the same folder to let go of it.
constexpr int TOOLS_WAIT_MS = 2000;

fs::path defaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return fs::path(xdg) / "tallyhaven";
    if (const char* home = std::getenv("HOME"); home && *home)
        return fs::path(home) / ".local/share/tallyhaven";
    return fs::current_path() / "tallyhaven-data";
}

// Beside the program in a build folder, or in share/tallyhaven of the prefix it is installed in
// (bin/tallyhaven), wherever that prefix lies: an unpacked package runs from where it is.
fs::path findAssets() {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        const fs::path dir = exe.parent_path();
        const fs::path installed = dir.parent_path() / "share" / "tallyhaven";
        // An installed game never falls back to the tree it was built from: with its own
        // assets missing it says so rather than quietly running on another build's.
        if (dir.filename() == "bin") return installed;
        for (const fs::path& candidate : {dir / "assets", dir.parent_path() / "assets", installed})
            if (fs::exists(candidate / "fonts", ec)) return candidate;
    }
    return TALLYHAVEN_SOURCE_ASSETS;
}

bool readScript(const std::string& file, std::string& text) {
    std::stringstream buf;
    if (file == "-") {
        buf << std::cin.rdbuf();
    } else {
        std::ifstream in(file, std::ios::binary);
        if (!in) return false;
        buf << in.rdbuf();
    }
    text = buf.str();
    return true;
}

}  // namespace

int runApp(int argc, const char* const* argv) {
    const auto started = std::chrono::steady_clock::now();
    // The game asks itself, in a process of its own, whether the GPU is a real one.
    if (argc == 2 && std::string(argv[1]) == engine::SdlGraphicsProbe::PROBE_ARGUMENT)
        return engine::SdlGraphicsProbe::runProbe();
    const ParseResult parsed = parseCommandLine(argc, argv);
    if (!parsed.error.empty()) {
        std::cerr << "tallyhaven: " << parsed.error << " (see --help)\n";
        return 2;
    }
    const Options& o = parsed.options;
    if (o.help) {
        std::cout << usageText();
        return 0;
    }
    if (o.version) {
        std::cout << "tallyhaven " << TALLYHAVEN_VERSION << "\n";
        return 0;
    }

    if (o.listBackups || o.restoreBackup || o.exportSave || o.importSave) {
        const fs::path dir = o.dataDir ? fs::path(*o.dataDir) : defaultDataDir();
        // A backup made here is stamped with the virtual clock when one is given.
        engine::ManualClock virtualClock(o.clockStart.value_or(0));
        engine::SystemClock systemClock;
        const engine::Clock& clock =
            o.clockStart ? static_cast<const engine::Clock&>(virtualClock) : systemClock;
        // A game playing the folder is given a moment to finish a save; the tools never write
        // beside it.
        std::unique_ptr<engine::FolderLock> lock;
        if (std::error_code ec; fs::is_directory(dir, ec)) {
            lock = engine::FolderLock::take(dir, GameDisplay::NAME_FOR_SAVE, TOOLS_WAIT_MS);
            if (!lock) {
                std::cerr << "tallyhaven: the game is running on " << dir.string()
                          << "; close it and try again. Nothing changed\n";
                return 1;
            }
        }
        SaveCommands tools(dir, clock, std::cout, std::cerr);
        if (o.listBackups) return tools.listBackups();
        if (o.restoreBackup) return tools.restoreBackup(*o.restoreBackup);
        if (o.exportSave) return tools.exportSave(*o.exportSave);
        return tools.importSave(*o.importSave);
    }

    std::vector<ScriptCommand> commands;
    if (o.script) {
        std::string text;
        if (!readScript(*o.script, text)) {
            std::cerr << "tallyhaven: cannot read script " << *o.script << "\n";
            return 2;
        }
        ParsedScript script = parseScript(text);
        if (!script.error.empty()) {
            std::cerr << script.error << "\n";
            return 2;
        }
        commands = std::move(script.commands);
    }

    const fs::path dataDir = o.dataDir ? fs::path(*o.dataDir) : defaultDataDir();
    std::error_code ec;
    fs::create_directories(dataDir, ec);
    const auto lock = engine::FolderLock::take(dataDir, GameDisplay::NAME_FOR_SAVE, 0);
    if (!lock) {
        std::cerr << "tallyhaven: the game is already running on " << dataDir.string()
                  << "; only one game at a time can play one data folder\n";
        return 1;
    }

    SessionConfig config;
    config.headless = o.headless;
    config.device = o.width ? engine::PixelSize{*o.width, *o.height}
                            : (o.headless ? engine::PixelSize{1920, 1080} : engine::PixelSize{1280, 720});
    config.dataDir = dataDir;
    config.assetDir = findAssets();
    config.fps = o.fps;
    if (const char* report = std::getenv("TALLYHAVEN_REPORT_START"); report && *report)
        config.reportFirstFrameFrom = started;
    const double now = engine::SystemClock().now();
    if (o.clockStart)
        config.clockStart = *o.clockStart;
    else if (o.headless)
        config.clockStart = now;
    config.seed = o.seed ? *o.seed : static_cast<std::uint64_t>(now);

    try {
        Session session(config);
        ScriptEnd end = ScriptEnd::Finished;
        if (o.script) {
            end = runScript(commands, session);
            if (end == ScriptEnd::Finished) session.quit();
        } else if (o.headless) {
            // Nothing to play headless without a script: start up, draw, end in order.
            session.runFor(100);
            session.quit();
        } else {
            session.runLive();
        }
        if (end == ScriptEnd::Killed) return 0;
        if (o.screenshot && !session.screenshot(*o.screenshot)) {
            std::cerr << "tallyhaven: cannot write screenshot " << *o.screenshot << "\n";
            return 1;
        }
    } catch (const std::exception& e) {
        std::cerr << "tallyhaven: " << e.what() << "\n";
        return 1;
    }
    return 0;
}

}  // namespace tallyhaven::app
