#pragma once
#include <cstddef>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/storage/BackupShelf.h"

namespace engine {

class Clock;

// Rolling backups of one store on a shelf. Before the store is written, the content it held is
// kept as a backup when the newest backup is an hour old or more (on the given clock) and holds
// something else; at most 24 are kept, the oldest going first. A backup is named by the time it
// was written, in milliseconds of the Unix epoch, and no two share a second, so the time printed
// to the second names one backup.
class StoreBackups {
  public:
    static constexpr double SPACING_MS = 60.0 * 60.0 * 1000.0;
    static constexpr std::size_t MAX_KEPT = 24;

    struct Entry {
        std::string name;
        double time = 0;  // when it was written, Unix epoch ms
    };

    StoreBackups(std::unique_ptr<BackupShelf> shelf, const Clock& clock);

    // Whether keepBeforeWrite would look at the content now: cheap, for every save.
    bool isDue() const;
    // Called before the store is replaced: keeps `previous` when due and not the newest's twin.
    std::optional<Entry> keepBeforeWrite(const nlohmann::json& previous);
    // Keeps `content` now, whatever the hour (a restore, an import). Gives the backup that holds
    // it: the new one, or the newest when that already held the same; nothing when it could not
    // be kept (or `content` is empty).
    std::optional<Entry> keepNow(const nlohmann::json& content);

    // Newest first.
    std::vector<Entry> list() const;
    std::optional<nlohmann::json> read(const Entry& entry) const;
    BackupShelf& shelf() const { return *shelf_; }

  private:
    std::optional<Entry> write(const nlohmann::json& content);
    void scan() const;
    const nlohmann::json* newestContent() const;

    std::unique_ptr<BackupShelf> shelf_;
    const Clock& clock_;
    // What the shelf held when first asked, and what was kept since, oldest first.
    mutable bool scanned_ = false;
    mutable std::vector<Entry> entries_;
    mutable bool newestRead_ = false;
    mutable std::optional<nlohmann::json> newest_;
};

}  // namespace engine
