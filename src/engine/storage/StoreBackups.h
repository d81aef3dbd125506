#pragma once
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/storage/BackupShelf.h"

namespace engine {

class Clock;

// Rolling backups of one store on a shelf. Before the store is written, the content it held is
// kept as a backup when no backup was written in the hour before (on the given clock) and the
// newest holds something else. A backup is named by the time it was written, in whole milliseconds
// of the Unix epoch, and no two share a second, so the time printed to the second names one backup.
//
// At most 24 are kept: past that, backups that lie minutes apart are thinned first (the older of
// the closest two goes) and otherwise the oldest goes, so hourly restore points outlive a burst of
// imports. Copies that cannot be read are listed but never counted among the 24 nor thinned, and
// names that are no time the clock can tell are not backups at all. A backup dated after the
// clock (it was written while the clock was ahead) is kept and listed but never makes saves due.
class StoreBackups {
  public:
    static constexpr std::int64_t SPACING_MS = 60LL * 60 * 1000;
    static constexpr std::size_t MAX_KEPT = 24;

    struct Entry {
        std::string name;
        std::int64_t time = 0;  // when it was written, Unix epoch ms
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
    // Takes back the backup the last keepNow or keepBeforeWrite wrote, when it wrote one: for a
    // replacement that then failed, so that a refusal leaves the shelf as it was.
    void undoLastKept();
    // Lets go of what lies beyond the 24; run once the store was written, so that a failed write
    // has cost no backup.
    void thin();

    // Newest first.
    std::vector<Entry> list() const;
    std::optional<nlohmann::json> read(const Entry& entry) const;
    BackupShelf& shelf() const { return *shelf_; }

  private:
    std::optional<Entry> write(const nlohmann::json& content);
    void scan() const;
    bool isReadable(const Entry& entry) const;
    // The newest copy that can be read; null when there is none.
    const nlohmann::json* newestContent() const;

    std::unique_ptr<BackupShelf> shelf_;
    const Clock& clock_;
    // What the shelf held when first asked, and what was kept since, oldest first.
    mutable bool scanned_ = false;
    mutable std::vector<Entry> entries_;
    mutable std::map<std::string, bool> readable_;
    mutable bool newestRead_ = false;
    mutable std::optional<nlohmann::json> newest_;
    std::optional<std::string> lastWritten_;
};

}  // namespace engine
