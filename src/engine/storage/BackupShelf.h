#pragma once
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// The place where copies of one local store are kept, each under a name of its own. What the
// place is belongs to the backend: files in a folder on the desktop, other keys of the browser's
// storage on the web. The rules of which copies to keep are not here (see StoreBackups).
class BackupShelf {
  public:
    // A copy is a store, a few kilobytes; anything far larger is not one and is never read whole.
    static constexpr std::size_t MAX_BYTES = 1 << 20;

    virtual ~BackupShelf() = default;

    // The names of the copies on the shelf, in no particular order.
    virtual std::vector<std::string> names() const = 0;
    // The copy of that name; nothing when there is none or it is not a JSON object any more (read
    // through the store's own text pass, so a damaged value costs only that value).
    virtual std::optional<nlohmann::json> read(const std::string& name) const = 0;
    // Keeps a copy under that name, replacing one of the same name in one step, so a crash never
    // leaves half a copy; false when it could not be kept.
    virtual bool write(const std::string& name, const nlohmann::json& content) = 0;
    virtual void remove(const std::string& name) = 0;

    // The shelf of the store `storeName` whose home is `storeDir`, as this backend keeps it; each
    // backend defines it beside its shelf (FileBackupShelf.cpp, WebBackupShelf.cpp).
    static std::unique_ptr<BackupShelf> forStore(const std::filesystem::path& storeDir,
                                                 const std::string& storeName);
};

}  // namespace engine
