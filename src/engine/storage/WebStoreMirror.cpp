/*
 * Copies a store's localStorage entries into files when constructed, with keyOf and fileOf
 * translating between file names and keys.
 */
#include "engine/storage/WebStoreMirror.h"

#include <fstream>

#include "engine/storage/WebLocalStorage.h"

namespace engine {

namespace fs = std::filesystem;

std::string WebStoreMirror::keyOf(const std::string& name, const std::string& fileName) {
    const std::string file = name + ".json";
    if (fileName.compare(0, file.size(), file) != 0) return {};
    // For name "save", "save.json" gives "save" and "save.json.old" gives "save.old"; fileOf
    // reverses this.
    return name + fileName.substr(file.size());
}

std::string WebStoreMirror::fileOf(const std::string& name, const std::string& key) {
    if (key.compare(0, name.size(), name) != 0) return {};
    return name + ".json" + key.substr(name.size());
}

WebStoreMirror::WebStoreMirror(fs::path dir, std::string name) {
    std::error_code ec;
    // The error code overload keeps a failure, or a folder already there, from throwing.
    fs::create_directories(dir, ec);
    for (const std::string& key : WebLocalStorage::keys(name, '.')) {
        const std::string file = fileOf(name, key);
        // An empty name would make dir / file the folder itself.
        if (file.empty()) continue;
        // Byte for byte, a NUL included: what the store's reader gets is what the key holds.
        if (const auto value = WebLocalStorage::get(key))
            std::ofstream(dir / file, std::ios::binary | std::ios::trunc) << *value;
    }
}

}  // namespace engine
