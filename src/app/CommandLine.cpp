/*
 * Turns the program's arguments into an Options record, or into one message saying why they cannot
 * be used. The arguments are read once, left to right; number values go through parseNumber and
 * the size through parseSize, and each is stored only after its range check. The first bad
 * argument ends the reading with the error set, while the options before it stay filled in, so a
 * caller must look at the error before the options. A last check, across options, refuses two
 * store tools at once.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cmath>
#include <string_view>

#include "engine/core/TimeText.h"

namespace tallyhaven::app {

namespace {
// The whole text must be the number. from_chars skips no leading space, and the end check refuses
// a tail: "60fps" fails although 60 was read. `out` may hold that 60 by then, so callers use it
// only when this returns true.
template <typename T>
bool parseNumber(std::string_view s, T& out) {
    if (s.empty()) return false;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

// Splits at the first small 'x': "1920x1080" gives 1920 and 1080. A second 'x' stays in the height
// part and fails there, so "1x2x3" is refused. The outputs may be half filled on failure.
bool parseSize(std::string_view s, int& w, int& h) {
    auto x = s.find('x');
    if (x == std::string_view::npos) return false;
    return parseNumber(s.substr(0, x), w) && parseNumber(s.substr(x + 1), h) && w > 0 && h > 0 &&
           w <= 16384 && h <= 16384;
}
}  // namespace

const char* usageText() {
    return "usage: tallyhaven [options]\n"
           "  --headless          no window; draw offscreen (needs no display)\n"
           "  --size WxH          the device's full-screen size in pixels (default: window 1280x720;\n"
           "                      headless 1920x1080)\n"
           "  --data-dir DIR      folder of the local store (default: $XDG_DATA_HOME/tallyhaven,\n"
           "                      else ~/.local/share/tallyhaven)\n"
           "  --seed N            seed of the game's random numbers (default: from the clock)\n"
           "  --clock-start MS    a virtual wall clock starting at MS (Unix epoch ms), one frame per frame\n"
           "  --fps N             frame rate of a virtual clock (default 60)\n"
           "  --script FILE       run the commands in FILE, then quit (FILE \"-\" is stdin)\n"
           "  --screenshot FILE   write a PNG of the last frame drawn, on exit\n"
           "  --list-backups      print the backups of the store, newest first, and exit\n"
           "  --restore-backup WHEN  put the backup written at WHEN (as listed, or \"latest\") in place of\n"
           "                      the store, keeping the current store as a backup, and exit\n"
           "  --export-save FILE  write a save code of the stored game to FILE (\"-\": stdout) and exit\n"
           "  --import-save FILE  replace the store with the save code in FILE (\"-\": stdin), keeping the\n"
           "                      current store as a backup, and exit\n"
           "  --help, --version\n";
}

// Starts at 1 because argv[0] is the program's own name. An option given twice keeps its last
// value.
ParseResult parseCommandLine(int argc, const char* const* argv) {
    ParseResult r;
    Options& o = r.options;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        // Takes the next argument whatever it looks like: "--script --headless" names a script
        // file "--headless". Moving `i` here makes the loop go on after the value instead of
        // reading it as an option.
        auto value = [&](std::string_view& out) {
            if (i + 1 >= argc) {
                r.error = "option " + std::string(arg) + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string_view v;
        if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--help" || arg == "-h") {
            o.help = true;
        } else if (arg == "--version") {
            o.version = true;
        } else if (arg == "--size") {
            if (!value(v)) return r;
            int w = 0, h = 0;
            if (!parseSize(v, w, h)) {
                r.error = "bad value for --size: '" + std::string(v) + "' (expected WxH, e.g. 1920x1080)";
                return r;
            }
            // Set together after both passed, so width and height are either both present or both
            // empty.
            o.width = w;
            o.height = h;
        } else if (arg == "--data-dir") {
            if (!value(v)) return r;
            o.dataDir = std::string(v);
        } else if (arg == "--seed") {
            if (!value(v)) return r;
            // Unsigned, so from_chars refuses "-1" instead of wrapping it to a huge seed; a number
            // over 64 bits is refused too.
            std::uint64_t s = 0;
            if (!parseNumber(v, s)) {
                r.error = "bad value for --seed: '" + std::string(v) + "'";
                return r;
            }
            o.seed = s;
        } else if (arg == "--clock-start") {
            if (!value(v)) return r;
            // from_chars also reads "nan" and "inf" into a double. A NaN would slip through both
            // range comparisons below, as each is false for it, so the isfinite test is needed.
            double ms = 0;
            // Far beyond that a virtual clock held as a double no longer moves by a frame.
            if (!parseNumber(v, ms) || !std::isfinite(ms) || ms < 0 || ms > engine::TimeText::LATEST_MS) {
                r.error = "bad value for --clock-start: '" + std::string(v) + "' (0 to " +
                          std::to_string(static_cast<long long>(engine::TimeText::LATEST_MS)) + ")";
                return r;
            }
            o.clockStart = ms;
        } else if (arg == "--fps") {
            if (!value(v)) return r;
            // Whole rates only: "59.94" stops at the dot and is refused.
            int fps = 0;
            if (!parseNumber(v, fps) || fps < 1 || fps > 1000) {
                r.error = "bad value for --fps: '" + std::string(v) + "' (1 to 1000)";
                return r;
            }
            o.fps = fps;
        } else if (arg == "--script") {
            if (!value(v)) return r;
            o.script = std::string(v);
        } else if (arg == "--screenshot") {
            if (!value(v)) return r;
            o.screenshot = std::string(v);
        } else if (arg == "--list-backups") {
            o.listBackups = true;
        } else if (arg == "--restore-backup") {
            if (!value(v)) return r;
            o.restoreBackup = std::string(v);
        } else if (arg == "--export-save") {
            if (!value(v)) return r;
            o.exportSave = std::string(v);
        } else if (arg == "--import-save") {
            if (!value(v)) return r;
            o.importSave = std::string(v);
        } else {
            r.error = "unknown option: " + std::string(arg);
            return r;
        }
    }
    // Counts which tools were asked for, not how often: --list-backups twice is still 1, but with
    // --export-save it makes 2 and is refused. An empty value counts as well, since has_value
    // looks only at whether one was given.
    const int tools = int(o.listBackups) + int(o.restoreBackup.has_value()) + int(o.exportSave.has_value()) +
                      int(o.importSave.has_value());
    if (tools > 1)
        r.error = "--list-backups, --restore-backup, --export-save and --import-save go one at a time";
    return r;
}

}  // namespace tallyhaven::app
