#pragma once
#include <filesystem>
#include <string>

namespace engine {

// The files of a local store's folder in memory, laid out from the browser's localStorage at the
// start, so that LocalStore and its rules (atomic replacement, unreadable content moved aside,
// never lost) run unchanged in the browser. File <name>.json is the key "<name>" holding exactly
// the file's text; any other file <name>.json<rest> of the store (one moved aside, say) is the
// key "<name><rest>". From then on every write and move of the store reaches its key at the moment
// it happens, through the web's StoreMedium: the folder's own view of a file is never consulted.
class WebStoreMirror {
  public:
    WebStoreMirror(std::filesystem::path dir, std::string name);

    static std::string keyOf(const std::string& name, const std::string& fileName);
    static std::string fileOf(const std::string& name, const std::string& key);
};

}  // namespace engine
