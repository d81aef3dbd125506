#pragma once
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace engine {

// A named store of properties kept as one JSON object in <dir>/<name>.json.
//
// Writes go to a temporary file in the same folder, are flushed to disk and then replace the store
// in one rename, so a crash or a full disk never leaves half a store behind. A file that cannot be
// read as a JSON object is moved aside (never overwritten) and the store reads as empty. A file
// that cannot even be opened is moved aside too; where that fails the store is locked: it reads as
// empty and every write is refused, so the player's file is never replaced. A value damaged beyond
// reading costs only that value (see StoreText); the file as found is then copied aside.
class LocalStore {
  public:
    LocalStore(std::filesystem::path dir, std::string name);

    // The stored object; empty when there is no file or the file was unreadable (then moved aside).
    nlohmann::json read();
    // Replaces the whole store. Returns false, leaving the old file untouched, when it could not.
    bool write(const nlohmann::json& content);
    // Moves the current file aside as <name>.json.unreadable-<time>; for readers that find the
    // content well-formed JSON but of shapes they cannot use.
    void quarantine();

    const std::filesystem::path& path() const { return path_; }
    // Where this process writes the next content before it replaces the store.
    std::filesystem::path temporaryPath() const;
    const std::filesystem::path& lastQuarantined() const { return quarantined_; }
    // The last read found a store it could neither read nor move aside; writes are refused.
    bool locked() const { return locked_; }

  private:
    std::filesystem::path asidePath() const;
    void removeLeftovers();
    void keepCopy(const std::string& raw);

    std::filesystem::path dir_;
    std::filesystem::path path_;
    std::filesystem::path quarantined_;
    bool locked_ = false;
};

}  // namespace engine
