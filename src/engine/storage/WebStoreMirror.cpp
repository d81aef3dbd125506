#include "engine/storage/WebStoreMirror.h"

#include <emscripten.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace engine {

namespace fs = std::filesystem;

namespace {

// The keys that begin with the prefix, one a line; malloc'd.
EM_JS(char*, web_store_keys, (const char* prefix), {
    const p = UTF8ToString(prefix);
    const keys = [];
    try {
        for (let i = 0; i < localStorage.length; ++i) {
            const k = localStorage.key(i);
            if (k === p || k.startsWith(p + ".")) keys.push(k);
        }
    } catch (e) {}
    const s = keys.join("\n");
    const n = lengthBytesUTF8(s) + 1;
    const out = _malloc(n);
    stringToUTF8(s, out, n);
    return out;
});

EM_JS(char*, web_store_get, (const char* key), {
    let v = null;
    try { v = localStorage.getItem(UTF8ToString(key)); } catch (e) {}
    if (v === null) return 0;
    const n = lengthBytesUTF8(v) + 1;
    const out = _malloc(n);
    stringToUTF8(v, out, n);
    return out;
});

// 1 when written; 0 when the browser refused (storage full or switched off).
EM_JS(int, web_store_set, (const char* key, const char* value), {
    try {
        localStorage.setItem(UTF8ToString(key), UTF8ToString(value));
        return 1;
    } catch (e) {
        return 0;
    }
});

EM_JS(void, web_store_remove, (const char* key), {
    try { localStorage.removeItem(UTF8ToString(key)); } catch (e) {}
});

std::string take(char* text) {
    if (!text) return {};
    std::string s(text);
    std::free(text);
    return s;
}

}  // namespace

std::string WebStoreMirror::keyOf(const std::string& name, const std::string& fileName) {
    const std::string file = name + ".json";
    if (fileName.compare(0, file.size(), file) != 0) return {};
    return name + fileName.substr(file.size());
}

std::string WebStoreMirror::fileOf(const std::string& name, const std::string& key) {
    if (key.compare(0, name.size(), name) != 0) return {};
    return name + ".json" + key.substr(name.size());
}

WebStoreMirror::WebStoreMirror(fs::path dir, std::string name) : dir_(std::move(dir)), name_(std::move(name)) {
    std::error_code ec;
    fs::create_directories(dir_, ec);
    std::istringstream keys(take(web_store_keys(name_.c_str())));
    for (std::string key; std::getline(keys, key);) {
        const std::string file = fileOf(name_, key);
        if (file.empty()) continue;
        char* value = web_store_get(key.c_str());
        if (!value) continue;
        std::ofstream(dir_ / file, std::ios::binary | std::ios::trunc) << take(value);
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
            if (!web_store_set(key.c_str(), text.str().c_str())) continue;
        }
        now[key] = seen;
    }
    for (const auto& [key, seen] : files_)
        if (!now.count(key) && !fs::exists(dir_ / fileOf(name_, key), ec)) web_store_remove(key.c_str());
    files_ = std::move(now);
}

}  // namespace engine
