#pragma once
#include <filesystem>
#include <iosfwd>
#include <nlohmann/json.hpp>
#include <string>

namespace engine {
class Clock;
}

namespace tallyhaven::app {

// The command-line tools for the store of a data folder, run instead of the game: the list of
// backups, putting one back, and save codes to and from files. Each returns the exit status: 0 done,
// 1 refused (nothing changed). Messages for the player go to `out`, refusals to `err`.
class SaveCommands {
  public:
    // The word --restore-backup takes for the newest backup that can be read.
    static inline const std::string LATEST = "latest";

    SaveCommands(std::filesystem::path dataDir, const engine::Clock& clock, std::ostream& out,
                 std::ostream& err);

    // Newest first, one line each: when it was written, money, stars, businesses open.
    int listBackups();
    // `when` as listBackups prints it, or LATEST.
    int restoreBackup(const std::string& when);
    // FILE "-" is the standard output / input.
    int exportSave(const std::string& file);
    int importSave(const std::string& file);

  private:
    // Puts `store` in place of the store after keeping the current one as a backup; says so.
    int replaceStore(const nlohmann::json& store, const std::string& what);

    std::filesystem::path dataDir;
    const engine::Clock& clock;
    std::ostream& out;
    std::ostream& err;
};

}  // namespace tallyhaven::app
