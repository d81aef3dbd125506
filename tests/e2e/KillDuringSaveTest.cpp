#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "game/GameDisplay.h"
#include "game/saveSystem/DataSaver.h"
#include "support/TempDir.h"

using namespace tallyhaven;
namespace fs = std::filesystem;

namespace {

std::string fileText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

pid_t startGame(const fs::path& dataDir, const fs::path& script, int seed) {
    const std::string dir = dataDir.string(), scriptPath = script.string(), seedText = std::to_string(seed);
    const pid_t pid = ::fork();
    if (pid == 0) {
        std::freopen("/dev/null", "w", stdout);
        std::freopen("/dev/null", "w", stderr);
        ::execl(TALLYHAVEN_BINARY, TALLYHAVEN_BINARY, "--headless", "--size", "640x360", "--data-dir",
                dir.c_str(), "--script", scriptPath.c_str(), "--seed", seedText.c_str(),
                static_cast<char*>(nullptr));
        ::_exit(127);
    }
    return pid;
}

// One game's store across its runs.
struct Chain {
    fs::path dir;
    std::string previous;
    pid_t pid = -1;
};

}  // namespace

// The real game, saving as fast as it can (every move to the background saves), is killed with
// SIGKILL at random moments, again and again on the same stores. After every kill the store is the
// one before or a new one, whole: the loader takes every record and moves nothing aside.
TEST(KillDuringSave, EveryKillLeavesTheOldStoreOrTheNewOneWhole) {
    const char* runsText = std::getenv("TALLYHAVEN_KILL_RUNS");
    const int runs = runsText ? std::atoi(runsText) : 320;
    constexpr int CHAINS = 8;
    tallyhaven::testing::TempDir dir;
    const fs::path script = dir.path() / "saves.txt";
    {
        std::ofstream out(script);
        out << "wait 50\n";
        for (int i = 0; i < 20'000; ++i) out << "tap 100 200\ndeactivate\nactivate\n";
    }
    std::vector<Chain> chains(CHAINS);
    for (int c = 0; c < CHAINS; ++c) chains[c].dir = dir.path() / ("store" + std::to_string(c));

    // The kills fall around the game's first save and after it, where the saves come one after
    // another. How long that takes depends on the build and on how busy the machine is, so the
    // window follows what the kills find: later after a kill that came before any save, a little
    // earlier after one that came after.
    std::mt19937 random(11);
    std::uniform_int_distribution<long> spreadUs(0, 60'000);
    double delayUs = 50'000;
    std::size_t fullRecords = 0;
    int killed = 0, oldKept = 0, newWhole = 0;
    for (int run = 0; run < runs / CHAINS; ++run) {
        for (int c = 0; c < CHAINS; ++c) chains[c].pid = startGame(chains[c].dir, script, run * CHAINS + c);
        std::this_thread::sleep_for(std::chrono::microseconds(static_cast<long>(delayUs) + spreadUs(random)));
        for (Chain& chain : chains) {
            ::kill(chain.pid, SIGKILL);
            int status = 0;
            ::waitpid(chain.pid, &status, 0);
            ASSERT_TRUE(WIFSIGNALED(status)) << "the game ended before it was killed, status " << status;
            ++killed;
            const fs::path store = chain.dir / (GameDisplay::NAME_FOR_SAVE + ".json");
            const std::string now = fileText(store);
            if (now == chain.previous) {
                ++oldKept;
                delayUs *= 1.15;
                continue;
            }
            delayUs *= 0.97;
            DataSaver loader(chain.dir);
            loader.load(GameDisplay::NAME_FOR_SAVE);
            ASSERT_TRUE(loader.getQuarantined().empty()) << "run " << run << ": a broken store:\n"
                                                         << now.substr(0, 400);
            if (fullRecords == 0) fullRecords = loader.getAllData().size();
            ASSERT_GT(fullRecords, 0u);
            EXPECT_EQ(loader.getAllData().size(), fullRecords) << "run " << run;
            chain.previous = now;
            ++newWhole;
        }
    }
    std::printf("kills survived: %d (old store kept %d times, a new one whole %d times)\n", killed, oldKept,
                newWhole);
    EXPECT_GT(newWhole, killed / 4) << "the kills must come while the game saves";
}
