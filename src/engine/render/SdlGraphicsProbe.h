#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// Whether this machine's GPU is a real one. Finding out means loading the GL driver, which for a
// rasteriser on the processor loads LLVM as well: tens of milliseconds of start-up, and threads and
// memory that stay for the life of the process. So the game asks a process of its own (the program
// run with PROBE_ARGUMENT), in the background after its first frame, and keeps the answer beside
// the store for the next start; the probe's driver goes with the probe.
class SdlGraphicsProbe {
  public:
    static constexpr const char* PROBE_ARGUMENT = "--probe-graphics";
    static constexpr const char* RECORD_FILE = "graphics.json";
    enum class Gpu { UNKNOWN, SOFTWARE, HARDWARE };

    SdlGraphicsProbe() = default;
    // An unfinished probe is ended and reaped.
    ~SdlGraphicsProbe();
    SdlGraphicsProbe(const SdlGraphicsProbe&) = delete;
    SdlGraphicsProbe& operator=(const SdlGraphicsProbe&) = delete;

    // What an earlier run found, kept in dataDir; UNKNOWN when nothing readable is there.
    static Gpu recorded(const std::filesystem::path& dataDir);
    // Keeps the answer for the next start (replacing the file in one rename); false when it cannot.
    static bool record(const std::filesystem::path& dataDir, Gpu gpu);
    // What a probe printed ("software ..." or "hardware ..."); UNKNOWN for anything else.
    static Gpu parseAnswer(const std::string& text);

    // Starts `program PROBE_ARGUMENT` in the background; false when it cannot be started.
    bool start(const std::filesystem::path& program);
    bool running() const { return pid_ > 0; }
    // Once the probe has ended: its answer (UNKNOWN when it failed). Nothing while it runs.
    std::optional<Gpu> poll();

    // The probe's side: opens a hidden window with SDL's GPU renderer, prints its answer on
    // stdout and returns the exit status.
    static int runProbe();

  private:
    int pid_ = -1;
    int pipe_ = -1;
};

}  // namespace engine
