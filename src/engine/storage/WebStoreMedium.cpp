#include <algorithm>
#include <charconv>
#include <cstdint>
#include <vector>

#include "engine/storage/StoreMedium.h"
#include "engine/storage/WebBackupShelf.h"
#include "engine/storage/WebLocalStorage.h"
#include "engine/storage/WebPersistentStorage.h"
#include "engine/storage/WebStoreMirror.h"

namespace engine {

namespace {

// The file's key: "<name>.json<rest>" is "<name><rest>".
std::string keyOf(const std::filesystem::path& file) {
    const std::string fileName = file.filename().string();
    const std::size_t json = fileName.find(".json");
    if (json == std::string::npos) return {};
    return WebStoreMirror::keyOf(fileName.substr(0, json), fileName);
}

// The store's backups, oldest first: what may go to make room, never the store itself.
std::vector<std::string> backupKeysOldestFirst(const std::string& storeName) {
    const WebBackupShelf shelf(storeName);
    std::vector<std::pair<std::int64_t, std::string>> found;
    for (const std::string& name : shelf.names()) {
        std::int64_t t = 0;
        const auto [p, ec] = std::from_chars(name.data(), name.data() + name.size(), t);
        // A name that is no time sorts first: it is no restore point of ours either.
        found.emplace_back(ec == std::errc() && p == name.data() + name.size() ? t : -1, shelf.keyOf(name));
    }
    std::sort(found.begin(), found.end());
    std::vector<std::string> keys;
    for (auto& [t, key] : found) keys.push_back(std::move(key));
    return keys;
}

// Sets the key, freeing the oldest backups one by one while the browser says it is full.
bool setMakingRoom(const std::string& key, const std::string& value) {
    // Storage the browser will not clear on its own when space runs short; asked once a page,
    // here or at the player's first touch, whichever comes first.
    askPersistentStorage();
    if (WebLocalStorage::set(key, value)) return true;
    const std::size_t dot = key.find('.');
    const std::string storeName = dot == std::string::npos ? key : key.substr(0, dot);
    for (const std::string& backup : backupKeysOldestFirst(storeName)) {
        if (backup == key) continue;
        WebLocalStorage::remove(backup);
        if (WebLocalStorage::set(key, value)) return true;
    }
    return false;
}

}  // namespace

bool StoreMedium::written(const std::filesystem::path& file, const std::string& text) {
    const std::string key = keyOf(file);
    return !key.empty() && setMakingRoom(key, text);
}

bool StoreMedium::moved(const std::filesystem::path& from, const std::filesystem::path& to) {
    const std::string fromKey = keyOf(from), toKey = keyOf(to);
    if (fromKey.empty() || toKey.empty()) return false;
    const auto value = WebLocalStorage::get(fromKey);
    if (value && !setMakingRoom(toKey, *value)) return false;
    WebLocalStorage::remove(fromKey);
    return true;
}

}  // namespace engine
