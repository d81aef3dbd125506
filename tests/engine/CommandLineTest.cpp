/*
 * Checks how command-line arguments and input scripts become options, commands and error messages.
 * Both parsers return a result whose error string is empty on success, so the tests look at it
 * before the parsed values. Error texts are compared in full, which means that rewording a message
 * requires changing its case here.
 */
#include <gtest/gtest.h>

#include "app/CommandLine.h"
#include "app/Script.h"

using namespace tallyhaven::app;

namespace {
// Puts a program name in front, because the parser receives argv as main does. The vector is taken
// by value, so the caller's list stays unchanged.
ParseResult parse(std::vector<const char*> args) {
    args.insert(args.begin(), "tallyhaven");
    return parseCommandLine(static_cast<int>(args.size()), args.data());
}
}  // namespace

TEST(CommandLine, ReadsEveryOption) {
    auto r =
        parse({"--headless", "--size", "2340x1080", "--data-dir", "/tmp/d", "--seed", "7", "--clock-start",
               "1700000000000", "--fps", "30", "--script", "-", "--screenshot", "o.png"});
    // Stops here on a parse error, since the lines below dereference optionals that would then be
    // unset.
    ASSERT_EQ(r.error, "");
    EXPECT_TRUE(r.options.headless);
    EXPECT_EQ(*r.options.width, 2340);
    EXPECT_EQ(*r.options.height, 1080);
    EXPECT_EQ(*r.options.dataDir, "/tmp/d");
    EXPECT_EQ(*r.options.seed, 7u);
    EXPECT_EQ(*r.options.clockStart, 1700000000000.0);
    EXPECT_EQ(r.options.fps, 30);
    EXPECT_EQ(*r.options.script, "-");
    EXPECT_EQ(*r.options.screenshot, "o.png");

    // These four options exclude one another, so each gets its own run. Every run also checks that
    // the other three stayed unset, with value_or("") standing for unset.
    for (const auto& [args, check] : std::vector<std::pair<std::vector<const char*>, std::string>>{
             {{"--list-backups"}, "list"},
             {{"--restore-backup", "latest"}, "restore"},
             {{"--export-save", "out.txt"}, "export"},
             {{"--import-save", "-"}, "import"}}) {
        auto tool = parse(args);
        ASSERT_EQ(tool.error, "") << check;
        const auto& o = tool.options;
        EXPECT_EQ(o.listBackups, check == "list");
        EXPECT_EQ(o.restoreBackup.value_or(""), check == "restore" ? "latest" : "");
        EXPECT_EQ(o.exportSave.value_or(""), check == "export" ? "out.txt" : "");
        EXPECT_EQ(o.importSave.value_or(""), check == "import" ? "-" : "");
    }
}

TEST(CommandLine, ErrorsNameTheCulprit) {
    struct Case {
        std::vector<const char*> args;
        std::string error;
    } cases[] = {
        {{"--bogus"}, "unknown option: --bogus"},
        {{"--size", "1920"}, "bad value for --size: '1920' (expected WxH, e.g. 1920x1080)"},
        {{"--fps", "0"}, "bad value for --fps: '0' (1 to 1000)"},
        {{"--seed"}, "option --seed needs a value"},
        {{"--clock-start", "705161767827401038"},
         "bad value for --clock-start: '705161767827401038' (0 to 253402300799999)"},
        {{"--clock-start", "-1"}, "bad value for --clock-start: '-1' (0 to 253402300799999)"},
        {{"--seed", "-3"}, "bad value for --seed: '-3'"},
        {{"--restore-backup"}, "option --restore-backup needs a value"},
        {{"--list-backups", "--export-save", "f"},
         "--list-backups, --restore-backup, --export-save and --import-save go one at a time"},
    };
    for (const auto& c : cases) EXPECT_EQ(parse(c.args).error, c.error);
}

TEST(Script, ParsesCommandsAndComments) {
    auto s = parseScript(
        "# start\nwait 1000\ntap 100 200.5  # a tap\n\ndown 1 2\nmove 3 4\nup 5 6\n"
        "screenshot a.png\ndeactivate\nactivate\nquit\n");
    ASSERT_EQ(s.error, "");
    // The comment line and the blank line yield no command, which leaves nine of the eleven lines.
    ASSERT_EQ(s.commands.size(), 9u);
    EXPECT_EQ(s.commands[1].kind, ScriptCommand::Kind::Tap);
    EXPECT_EQ(s.commands[1].line, 3);
    EXPECT_DOUBLE_EQ(s.commands[1].y, 200.5);
    EXPECT_EQ(s.commands[5].file, "a.png");
}

TEST(Script, BadLinesAreReportedWithTheirNumber) {
    struct Case {
        const char* text;
        const char* error;
    } cases[] = {
        {"wait 10\njump 1 2", "script:2: unknown command 'jump'"},
        {"tap 1 x", "script:1: bad number 'x' for tap"},
        {"wait", "script:1: wait takes one argument: wait MS"},
        {"\n\nwait -5", "script:3: bad number '-5' for wait"},
        {"quit now", "script:1: quit takes no arguments"},
    };
    for (const auto& c : cases) {
        auto s = parseScript(c.text);
        EXPECT_EQ(s.error, c.error);
        // One bad line discards the whole script, even the valid "wait 10" before it in the first
        // case.
        EXPECT_TRUE(s.commands.empty());
    }
}
