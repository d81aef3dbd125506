/*
 * Learns whether SDL's window renderer runs on the processor or a GPU by having a child process
 * try it and print one word. start() launches the child with its stdout on a pipe; poll(), called
 * until it answers, reaps the child and reads the word that runProbe() printed. The same parser
 * serves the piped text and the record on disk. While a child runs, pid_ is above zero and pipe_
 * holds the read end.
 */
#include "engine/render/SdlGraphicsProbe.h"

#include <SDL.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>

#include "engine/render/WindowRenderer.h"

extern char** environ;

namespace engine {

namespace fs = std::filesystem;

namespace {

// parseAnswer() must know these words; "unknown" matches neither of its prefixes and so reads back
// as UNKNOWN.
const char* name(SdlGraphicsProbe::Gpu gpu) {
    return gpu == SdlGraphicsProbe::Gpu::SOFTWARE   ? "software"
           : gpu == SdlGraphicsProbe::Gpu::HARDWARE ? "hardware"
                                                    : "unknown";
}

}  // namespace

SdlGraphicsProbe::~SdlGraphicsProbe() {
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    if (pipe_ >= 0) close(pipe_);
}

SdlGraphicsProbe::Gpu SdlGraphicsProbe::parseAnswer(const std::string& text) {
    if (text.rfind("software", 0) == 0) return Gpu::SOFTWARE;
    if (text.rfind("hardware", 0) == 0) return Gpu::HARDWARE;
    return Gpu::UNKNOWN;
}

SdlGraphicsProbe::Gpu SdlGraphicsProbe::recorded(const fs::path& dataDir) {
    std::ifstream in(dataDir / RECORD_FILE);
    if (!in) return Gpu::UNKNOWN;
    // With exceptions off, broken JSON gives a discarded value, which is no object and ends as
    // UNKNOWN.
    const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (!j.is_object() || !j.contains("gpu") || !j["gpu"].is_string()) return Gpu::UNKNOWN;
    return parseAnswer(j["gpu"].get<std::string>());
}

bool SdlGraphicsProbe::record(const fs::path& dataDir, Gpu gpu) {
    std::error_code ec;
    if (!fs::is_directory(dataDir, ec)) return false;
    const fs::path file = dataDir / RECORD_FILE, temp = dataDir / (std::string(RECORD_FILE) + ".tmp");
    {
        // The inner block closes the file before the rename, so the record is only replaced by a
        // fully written one.
        std::ofstream out(temp, std::ios::trunc);
        out << nlohmann::json{{"gpu", name(gpu)}}.dump() << "\n";
        if (!out.flush()) {
            fs::remove(temp, ec);
            return false;
        }
    }
    fs::rename(temp, file, ec);
    if (ec) fs::remove(temp, ec);
    return !ec;
}

bool SdlGraphicsProbe::start(const fs::path& program) {
    if (pid_ > 0) return true;
    int fds[2];
    // Both ends close in the child on exec; the copy that dup2 puts on its stdout does not carry
    // the flag and stays open.
    if (pipe2(fds, O_CLOEXEC) != 0) return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const std::string path = program.string();
    char* argv[] = {const_cast<char*>(path.c_str()), const_cast<char*>(PROBE_ARGUMENT), nullptr};
    pid_t pid = -1;
    const int failed = posix_spawn(&pid, path.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    // The child has its own copy of the write end. Were this one kept, the read loop in poll()
    // would never meet the end of the pipe.
    close(fds[1]);
    if (failed) {
        close(fds[0]);
        return false;
    }
    pid_ = pid;
    pipe_ = fds[0];
    return true;
}

std::optional<SdlGraphicsProbe::Gpu> SdlGraphicsProbe::poll() {
    if (pid_ <= 0) return std::nullopt;
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) != pid_) return std::nullopt;
    pid_ = -1;
    // The answer is one short line: it lies whole in the pipe once the probe has ended.
    std::string text;
    char buf[256];
    for (ssize_t n; (n = read(pipe_, buf, sizeof buf)) > 0;) text.append(buf, std::size_t(n));
    close(pipe_);
    pipe_ = -1;
    // The exit status outranks the text: a probe that printed "hardware" and then crashed counts
    // as UNKNOWN.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return Gpu::UNKNOWN;
    return parseAnswer(text);
}

int SdlGraphicsProbe::runProbe() {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    int status = 1;
    SDL_Window* window = SDL_CreateWindow("probe", 0, 0, 64, 64, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
    if (window) {
        try {
            WindowRenderer renderer(window);
            const bool software = !renderer.isAccelerated() || renderer.isSoftwareGl();
            // Into a pipe stdout is fully buffered, so the word leaves only when the process exits
            // normally.
            std::printf("%s\n", software ? "software" : "hardware");
            status = 0;
        } catch (const std::exception&) {
        }
        SDL_DestroyWindow(window);
    }
    SDL_Quit();
    return status;
}

}  // namespace engine
