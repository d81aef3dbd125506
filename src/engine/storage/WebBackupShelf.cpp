#include "engine/storage/WebBackupShelf.h"

#include "engine/storage/StoreText.h"
#include "engine/storage/WebLocalStorage.h"

namespace engine {

// In the browser the copies live in localStorage beside the store's key.
std::unique_ptr<BackupShelf> BackupShelf::forStore(const std::filesystem::path&,
                                                   const std::string& storeName) {
    return std::make_unique<WebBackupShelf>(storeName);
}

WebBackupShelf::WebBackupShelf(std::string storeName) : prefix_(std::move(storeName) + "-backup-") {}

std::vector<std::string> WebBackupShelf::names() const {
    std::vector<std::string> found;
    // The keys that begin "<store>-backup-": asked for as "<store>-backup" followed by '-'.
    for (const std::string& key : WebLocalStorage::keys(prefix_.substr(0, prefix_.size() - 1), '-'))
        if (key.size() > prefix_.size()) found.push_back(key.substr(prefix_.size()));
    return found;
}

std::optional<nlohmann::json> WebBackupShelf::read(const std::string& name) const {
    const auto text = WebLocalStorage::get(keyOf(name));
    if (!text || text->size() > MAX_BYTES) return std::nullopt;
    return StoreText::readObject(*text);
}

bool WebBackupShelf::write(const std::string& name, const nlohmann::json& content) {
    // Written as the store is: not-a-number and infinities as null.
    return WebLocalStorage::set(keyOf(name),
                                content.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

void WebBackupShelf::remove(const std::string& name) {
    WebLocalStorage::remove(keyOf(name));
}

}  // namespace engine
