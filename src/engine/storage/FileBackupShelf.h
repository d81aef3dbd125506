#pragma once
#include <filesystem>
#include <string>

#include "engine/storage/BackupShelf.h"

namespace engine {

// Copies of a store as files <storeName>-<name>.json in one folder (by default `backups/` beside
// the store), each written as the store itself is: a temporary file, flushed, then renamed. Only
// a regular file of at most MAX_BYTES is read, never through a link nor by waiting on a pipe; a
// look at the names clears the temporary files of copies whose writing was cut off.
class FileBackupShelf final : public BackupShelf {
  public:
    static inline const std::string FOLDER = "backups";

    FileBackupShelf(std::filesystem::path dir, std::string storeName);

    std::vector<std::string> names() const override;
    std::optional<nlohmann::json> read(const std::string& name) const override;
    bool write(const std::string& name, const nlohmann::json& content) override;
    void remove(const std::string& name) override;

    std::filesystem::path pathOf(const std::string& name) const;
    const std::filesystem::path& dir() const { return dir_; }

  private:
    std::filesystem::path dir_;
    std::string prefix_;
};

}  // namespace engine
