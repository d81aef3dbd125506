#pragma once
#include <string>
#include <vector>

namespace tallyhaven::app {

struct ScriptCommand {
    enum class Kind { Wait, Tap, Down, Move, Up, Screenshot, Deactivate, Activate, Quit, Kill };
    Kind kind = Kind::Wait;
    int line = 0;
    double x = 0, y = 0;  // tap/down/move/up: game units; wait: x is the time in ms
    std::string file;     // screenshot
};

struct ParsedScript {
    std::vector<ScriptCommand> commands;
    std::string error;  // "script:LINE: message" when the script is bad; nothing is run then
};

ParsedScript parseScript(const std::string& text);

// What a script drives: the running game, live or headless.
class ScriptTarget {
  public:
    enum class Phase { Began, Moved, Ended };
    virtual ~ScriptTarget() = default;
    virtual void runFor(double ms) = 0;
    // One phase of touch 0 at game coordinates, delivered in one frame of its own.
    virtual void touch(Phase phase, double x, double y) = 0;
    virtual bool screenshot(const std::string& file) = 0;
    virtual void deactivate() = 0;
    virtual void activate() = 0;
    virtual void quit() = 0;
    virtual void kill() = 0;
};

enum class ScriptEnd { Finished, Quit, Killed };

// Runs the commands in order; stops at quit or kill (the target's quit/kill have been called).
ScriptEnd runScript(const std::vector<ScriptCommand>& commands, ScriptTarget& target);

}  // namespace tallyhaven::app
