#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/storage/FolderLock.h"
#include "engine/storage/StoreText.h"
#include "game/GameDisplay.h"
#include "game/saveSystem/DataSaver.h"
#include "game/saveTransfer/SaveCode.h"
#include "support/TempDir.h"

using namespace tallyhaven;
namespace fs = std::filesystem;

namespace {

std::string fileText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

// Every file under `dir` with its content: what "touching nothing" is checked against.
std::map<std::string, std::string> snapshot(const fs::path& dir) {
    std::map<std::string, std::string> files;
    for (const auto& e : fs::recursive_directory_iterator(dir))
        files[e.path().string()] = e.is_regular_file() ? fileText(e.path()) : "(folder)";
    return files;
}

struct Child {
    pid_t pid = -1;
    int wait() const {
        int status = 0;
        ::waitpid(pid, &status, 0);
        return status;
    }
};

// The game's binary as a player starts it: SIGXFSZ and every other signal at its default, and,
// when given, a file-size limit as `prlimit --fsize` sets one.
Child start(const std::vector<std::string>& args, const fs::path& errFile, rlim_t sizeLimit = RLIM_INFINITY) {
    std::vector<const char*> argv{TALLYHAVEN_BINARY};
    for (const auto& a : args) argv.push_back(a.c_str());
    argv.push_back(nullptr);
    const std::string err = errFile.string();
    Child child;
    child.pid = ::fork();
    if (child.pid == 0) {
        std::signal(SIGXFSZ, SIG_DFL);
        if (sizeLimit != RLIM_INFINITY) {
            rlimit limit{sizeLimit, sizeLimit};
            ::setrlimit(RLIMIT_FSIZE, &limit);
        }
        std::freopen("/dev/null", "w", stdout);
        std::freopen(err.c_str(), "w", stderr);
        ::execv(TALLYHAVEN_BINARY, const_cast<char* const*>(argv.data()));
        ::_exit(127);
    }
    return child;
}

int exitCode(int status) {
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1000 + WTERMSIG(status);
}

// A first game on the folder that leaves a store and its backup folder.
void playOnce(const fs::path& dir, const fs::path& work) {
    const fs::path script = work / "once.txt";
    std::ofstream(script) << "wait 100\ntap 100 200\ndeactivate\nactivate\n";
    const auto status = start({"--headless", "--size", "640x360", "--data-dir", dir.string(), "--script",
                               script.string(), "--seed", "3"},
                              work / "once.err")
                            .wait();
    ASSERT_EQ(exitCode(status), 0) << fileText(work / "once.err");
}

}  // namespace

// While a game holds the folder, a second game says so and ends with status 1 touching nothing,
// and the store's tools wait a moment for it and then refuse the same way; once the folder is
// free they work.
TEST(OneGameAtATime, ASecondGameAndTheToolsRefuseWhileTheFolderIsHeld) {
    tallyhaven::testing::TempDir work;
    const fs::path dir = work.path() / "data";
    playOnce(dir, work.path());
    const fs::path code = work.path() / "code.txt";
    std::ofstream(code) << SaveCode::encode({{"aSimpleData", {{"moneyCounter", {"money"}, {77}}}}});
    const auto before = snapshot(dir);
    {
        auto held = engine::FolderLock::take(dir, GameDisplay::NAME_FOR_SAVE, 0);
        ASSERT_TRUE(held);
        const auto game = start({"--headless", "--data-dir", dir.string()}, work.path() / "game.err").wait();
        EXPECT_EQ(exitCode(game), 1);
        EXPECT_NE(fileText(work.path() / "game.err").find("the game is already running on " + dir.string()),
                  std::string::npos)
            << fileText(work.path() / "game.err");
        const auto t0 = std::chrono::steady_clock::now();
        const auto import =
            start({"--data-dir", dir.string(), "--import-save", code.string()}, work.path() / "import.err")
                .wait();
        EXPECT_EQ(exitCode(import), 1);
        EXPECT_GE(std::chrono::steady_clock::now() - t0, std::chrono::milliseconds(1500));
        EXPECT_NE(fileText(work.path() / "import.err").find("the game is running on"), std::string::npos);
        EXPECT_EQ(snapshot(dir), before);
    }
    const auto import =
        start({"--data-dir", dir.string(), "--import-save", code.string()}, work.path() / "import.err")
            .wait();
    EXPECT_EQ(exitCode(import), 0) << fileText(work.path() / "import.err");
}

// The game itself holds the folder for as long as it plays.
TEST(OneGameAtATime, APlayingGameHoldsItsFolder) {
    tallyhaven::testing::TempDir work;
    const fs::path dir = work.path() / "data";
    const fs::path script = work.path() / "play.txt";
    {
        std::ofstream out(script);
        out << "wait 50\n";
        for (int i = 0; i < 300; ++i) out << "tap 100 200\ndeactivate\nactivate\n";
    }
    const Child game = start({"--headless", "--size", "640x360", "--data-dir", dir.string(), "--script",
                              script.string(), "--seed", "5"},
                             work.path() / "play.err");
    int refused = 0;
    for (int status = 0; ::waitpid(game.pid, &status, WNOHANG) == 0;) {
        if (fs::exists(engine::FolderLock::fileOf(dir, GameDisplay::NAME_FOR_SAVE)) &&
            !engine::FolderLock::take(dir, GameDisplay::NAME_FOR_SAVE, 0))
            ++refused;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_GT(refused, 0);
    EXPECT_TRUE(engine::FolderLock::take(dir, GameDisplay::NAME_FOR_SAVE, 0));  // let go at the end
}

// Under a file-size limit the game's saves fail as on a full disk: the game plays on and ends in
// order, the store it had stays byte for byte, and no temporary file is left.
TEST(OneGameAtATime, AFileSizeLimitFailsTheSaveInsteadOfEndingTheGame) {
    tallyhaven::testing::TempDir work;
    const fs::path dir = work.path() / "data";
    playOnce(dir, work.path());
    const auto before = snapshot(dir);
    const fs::path script = work.path() / "save.txt";
    std::ofstream(script) << "wait 100\ntap 100 200\ndeactivate\nactivate\ntap 100 200\n";
    const auto status = start({"--headless", "--size", "640x360", "--data-dir", dir.string(), "--script",
                               script.string(), "--seed", "4", "--clock-start", "1900000000000"},
                              work.path() / "limit.err", 64)
                            .wait();
    EXPECT_EQ(exitCode(status), 0) << fileText(work.path() / "limit.err");
    EXPECT_EQ(snapshot(dir), before);
}

// The store's tools killed at random moments while they keep a backup and put a code in the
// store's place: the store is the old one or the new one, whole; every backup reads; and a
// copy cut off before its rename is cleared by the next start.
TEST(KillDuringImport, EveryKillLeavesWholeStoresAndBackups) {
    const char* runsText = std::getenv("TALLYHAVEN_KILL_RUNS");
    const int runs = runsText ? std::atoi(runsText) / 2 : 160;
    tallyhaven::testing::TempDir work;
    const fs::path dir = work.path() / "data";
    playOnce(dir, work.path());
    std::vector<fs::path> codes;
    for (int i = 0; i < 2; ++i) {
        codes.push_back(work.path() / ("code" + std::to_string(i) + ".txt"));
        std::ofstream(codes.back()) << SaveCode::encode(
            {{"aSimpleData", {{"moneyCounter", {"money"}, {100.0 + i}}, {"starsCounter", {"stars"}, {i}}}}});
    }
    const fs::path store = dir / (GameDisplay::NAME_FOR_SAVE + ".json");
    // The kills fall around the end of an import, where the backup and the store are written. How
    // long an import takes depends on the build and the machine (ten times as long in the sanitizer
    // build or on a loaded machine), so one uncut import sets where the kills start; the moment
    // then follows what the kills find: later after a kill that came before the store changed,
    // earlier after one that came after.
    const auto started = std::chrono::steady_clock::now();
    const int uncut = start({"--data-dir", dir.string(), "--import-save", codes[1].string(), "--clock-start",
                             std::to_string(1'799'999'000'000LL)},
                            work.path() / "kill.err")
                          .wait();
    ASSERT_EQ(exitCode(uncut), 0) << fileText(work.path() / "kill.err");
    const double importUs =
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - started).count();
    std::mt19937 random(19);
    std::uniform_real_distribution<double> spread(0.0, 0.3);
    double delayUs = importUs * 0.7;
    int killed = 0, finished = 0, replaced = 0;
    for (int run = 0; run < runs; ++run) {
        const std::string before = fileText(store);
        const Child tool = start({"--data-dir", dir.string(), "--import-save", codes[run % 2].string(),
                                  "--clock-start", std::to_string(1'800'000'000'000 + run * 1000LL)},
                                 work.path() / "kill.err");
        std::this_thread::sleep_for(
            std::chrono::microseconds(static_cast<long>(delayUs * (1 + spread(random)))));
        ::kill(tool.pid, SIGKILL);
        const int status = tool.wait();
        WIFSIGNALED(status) ? ++killed : ++finished;
        const std::string now = fileText(store);
        delayUs *= now == before ? 1.15 : 0.9;
        if (now != before) {
            ++replaced;
            DataSaver loader(dir);
            loader.load(GameDisplay::NAME_FOR_SAVE);
            ASSERT_TRUE(loader.getQuarantined().empty()) << "run " << run << ": " << now.substr(0, 300);
        }
        for (const auto& e : fs::directory_iterator(dir / "backups")) {
            const std::string name = e.path().filename().string();
            if (name.ends_with(".tmp")) continue;
            ASSERT_TRUE(engine::StoreText::readObject(fileText(e.path()))) << "run " << run << ": " << name;
        }
    }
    // The next start clears what a kill cut off.
    playOnce(dir, work.path());
    for (const auto& e : fs::directory_iterator(dir / "backups"))
        EXPECT_FALSE(e.path().filename().string().ends_with(".tmp")) << e.path();
    for (const auto& e : fs::directory_iterator(dir))
        EXPECT_FALSE(e.path().filename().string().ends_with(".tmp")) << e.path();
    std::printf("import kills: %d killed, %d finished first, %d stores replaced\n", killed, finished,
                replaced);
    EXPECT_GT(killed, runs / 4);
    EXPECT_GT(replaced, runs / 10) << "the kills must come while the tool writes";
}
