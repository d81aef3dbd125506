/*
 * Reads a script of one command per line and plays it on a ScriptTarget. The two halves are
 * separate: parseScript checks the whole text first, and one bad line empties the list, so a
 * script never stops halfway over a typing mistake. runScript relies on that and checks no
 * arguments itself. It hands the commands to the target in order and reports how the script ended.
 */
#include "app/Script.h"

#include <charconv>
#include <cmath>
#include <sstream>
#include <string_view>

namespace tallyhaven::app {

namespace {

// The whole word must be a finite number; from_chars alone would accept "inf" and "nan". Negative
// values pass, so wait tests the sign itself.
bool toNumber(const std::string& s, double& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size() && std::isfinite(out);
}

// Splits at any white space, which also drops the carriage return of a Windows line end. There is
// no quoting: a file name with a space becomes two words and fails the argument count.
std::vector<std::string> words(std::string_view line) {
    std::vector<std::string> out;
    std::istringstream in{std::string(line)};
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

}  // namespace

ParsedScript parseScript(const std::string& text) {
    ParsedScript result;
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    // Drops the commands already parsed, so the caller gets either a full list or an error. lineNo
    // is captured by reference and gives the line being read.
    auto fail = [&](const std::string& msg) {
        result.error = "script:" + std::to_string(lineNo) + ": " + msg;
        result.commands.clear();
        return result;
    };
    while (std::getline(in, raw)) {
        // Counted before blank and comment lines are skipped, so messages match the line numbers
        // of an editor.
        ++lineNo;
        std::string_view line = raw;
        // A '#' starts a comment even inside a word: "screenshot a#1.png" names the file "a".
        if (auto hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        auto w = words(line);
        if (w.empty()) continue;
        using K = ScriptCommand::Kind;
        ScriptCommand c;
        c.kind = K::Wait;
        c.line = lineNo;
        const std::string& name = w[0];
        // The command's own name is a word too: "tap 10 20" has three words and two arguments.
        auto argc = [&](size_t n) { return w.size() == n + 1; };
        if (name == "wait") {
            if (!argc(1)) return fail("wait takes one argument: wait MS");
            if (!toNumber(w[1], c.x) || c.x < 0) return fail("bad number '" + w[1] + "' for wait");
        } else if (name == "tap" || name == "down" || name == "move" || name == "up") {
            c.kind = name == "tap" ? K::Tap : name == "down" ? K::Down : name == "move" ? K::Move : K::Up;
            if (!argc(2)) return fail(name + " takes two arguments: " + name + " X Y");
            if (!toNumber(w[1], c.x)) return fail("bad number '" + w[1] + "' for " + name);
            if (!toNumber(w[2], c.y)) return fail("bad number '" + w[2] + "' for " + name);
        } else if (name == "screenshot") {
            c.kind = K::Screenshot;
            if (!argc(1)) return fail("screenshot takes one argument: screenshot FILE");
            c.file = w[1];
        } else if (name == "deactivate" || name == "activate" || name == "quit" || name == "kill") {
            c.kind = name == "deactivate" ? K::Deactivate
                     : name == "activate" ? K::Activate
                     : name == "quit"     ? K::Quit
                                          : K::Kill;
            if (!argc(0)) return fail(name + " takes no arguments");
        } else {
            return fail("unknown command '" + name + "'");
        }
        result.commands.push_back(std::move(c));
    }
    return result;
}

ScriptEnd runScript(const std::vector<ScriptCommand>& commands, ScriptTarget& target) {
    using K = ScriptCommand::Kind;
    using P = ScriptTarget::Phase;
    for (const auto& c : commands) {
        switch (c.kind) {
            case K::Wait:
                target.runFor(c.x);
                break;
            // A press and a release at the same point, sent as two touches, so a tap takes two
            // frames of the target.
            case K::Tap:
                target.touch(P::Began, c.x, c.y);
                target.touch(P::Ended, c.x, c.y);
                break;
            case K::Down:
                target.touch(P::Began, c.x, c.y);
                break;
            case K::Move:
                target.touch(P::Moved, c.x, c.y);
                break;
            case K::Up:
                target.touch(P::Ended, c.x, c.y);
                break;
            case K::Screenshot:
                target.screenshot(c.file);
                break;
            case K::Deactivate:
                target.deactivate();
                break;
            case K::Activate:
                target.activate();
                break;
            // Ends the run at once: commands after a quit or kill were checked by parseScript but
            // are not run.
            case K::Quit:
                target.quit();
                return ScriptEnd::Quit;
            case K::Kill:
                target.kill();
                return ScriptEnd::Killed;
        }
    }
    // The list ran out, or was empty. The target was not told to end, so that is left to the
    // caller.
    return ScriptEnd::Finished;
}

}  // namespace tallyhaven::app
