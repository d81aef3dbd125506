#include "engine/storage/WebStoreMirror.h"

#include <fstream>
#include <sstream>

#include "engine/storage/WebLocalStorage.h"

namespace engine {

namespace fs = std::filesystem;

std::string WebStoreMirror::keyOf(const std::string& name, const std::string& fileName) {
    const std::string file = name + ".json";
    if (fileName.compare(0, file.size(), file) != 0) return {};
    return name + fileName.substr(file.size());
}

std::string WebStoreMirror::fileOf(const std::string& name, const std::string& key) {
    if (key.compare(0, name.size(), name) != 0) return {};
    return name + ".json" + key.substr(name.size());
}

WebStoreMirror::WebStoreMirror(fs::path dir, std::string name)
    : dir_(std::move(dir)), name_(std::move(name)) {
    std::error_code ec;
    fs::create_directories(dir_, ec);
    for (const std::string& key : WebLocalStorage::keys(name_, '.')) {
        const std::string file = fileOf(name_, key);
        if (file.empty()) continue;
        const auto value = WebLocalStorage::get(key);
        if (!value) continue;
        std::ofstream(dir_ / file, std::ios::binary | std::ios::trunc) << *value;
        const fs::path path = dir_ / file;
        files_[key] = {fs::file_size(path, ec), fs::last_write_time(path, ec)};
    }
}

void WebStoreMirror::sync() {
    std::error_code ec;
    std::map<std::string, Seen> now;
    for (const auto& entry : fs::directory_iterator(dir_, ec)) {
        const std::string fileName = entry.path().filename().string();
        // A write in progress is not the store yet.
        if (!entry.is_regular_file(ec) || fileName.ends_with(".tmp")) continue;
        const std::string key = keyOf(name_, fileName);
        if (key.empty()) continue;
        Seen seen{entry.file_size(ec), entry.last_write_time(ec)};
        auto old = files_.find(key);
        if (old == files_.end() || old->second.size != seen.size || old->second.time != seen.time) {
            std::ifstream in(entry.path(), std::ios::binary);
            std::stringstream text;
            text << in.rdbuf();
            // Refused: tried again at the next look, the file in memory still holds it.
            if (!WebLocalStorage::set(key, text.str())) continue;
        }
        now[key] = seen;
    }
    for (const auto& [key, seen] : files_)
        if (!now.count(key) && !fs::exists(dir_ / fileOf(name_, key), ec)) WebLocalStorage::remove(key);
    files_ = std::move(now);
}

}  // namespace engine
