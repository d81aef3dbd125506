#pragma once
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/Session.h"
#include "game/GameDisplay.h"
#include "game/saveSystem/DataSaver.h"
#include "support/GameHarness.h"

namespace tallyhaven::fuzz {

// The game's store folder for one fuzzer process: in memory where the system has such a folder, so
// a run is not bound by the disk. Every input starts from an empty folder holding just that input.
class ScratchStore {
  public:
    ScratchStore() {
        std::error_code ec;
        const std::filesystem::path shm = "/dev/shm";
        const auto base =
            std::filesystem::is_directory(shm, ec) ? shm : std::filesystem::temp_directory_path();
        dir_ = base / ("tallyhaven-fuzz-" + std::to_string(::getpid()));
    }
    ~ScratchStore() {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    const std::filesystem::path& dir() const { return dir_; }
    std::filesystem::path file() const { return dir_ / (GameDisplay::NAME_FOR_SAVE + ".json"); }

    void put(const std::uint8_t* data, std::size_t size) {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
        std::filesystem::create_directories(dir_);
        std::ofstream(file(), std::ios::binary)
            .write(reinterpret_cast<const char*>(data), static_cast<long>(size));
    }

    // What the game saved must read back whole, with nothing moved aside; a store that does not is
    // a finding.
    void checkSavedReadsBack(std::size_t records) const {
        DataSaver again(dir_);
        again.load(GameDisplay::NAME_FOR_SAVE);
        if (!again.getQuarantined().empty() || again.getAllData().size() != records) std::abort();
    }

    // A headless game on this folder at a fixed virtual time, two frames a second, silent.
    app::SessionConfig sessionConfig(std::uint64_t seed) const {
        app::SessionConfig c;
        c.headless = true;
        c.device = {960, 540};
        c.dataDir = dir_;
        c.assetDir = testing::assetDir();
        c.clockStart = 1'767'225'600'000;
        c.fps = 2;
        c.seed = seed;
        c.silentAudio = true;
        return c;
    }

  private:
    std::filesystem::path dir_;
};

}  // namespace tallyhaven::fuzz
