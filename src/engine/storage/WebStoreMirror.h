#pragma once
#include <filesystem>
#include <map>
#include <string>

namespace engine {

// Keeps the files of a local store's folder in the browser's localStorage, so that LocalStore and
// its rules (atomic replacement, unreadable content moved aside, never lost) run unchanged in the
// browser over a folder in memory. File <name>.json is the key "<name>" holding exactly the file's
// text; any other file <name>.json<rest> of the store (one moved aside, say) is the key
// "<name><rest>". At the start the keys are written out as files; sync() copies every file that
// changed since to its key and removes the keys of files that are gone.
class WebStoreMirror {
  public:
    WebStoreMirror(std::filesystem::path dir, std::string name);

    // Cheap when nothing changed: one look at the folder's few files.
    void sync();

    static std::string keyOf(const std::string& name, const std::string& fileName);
    static std::string fileOf(const std::string& name, const std::string& key);

  private:
    struct Seen {
        std::uintmax_t size = 0;
        std::filesystem::file_time_type time;
    };
    std::filesystem::path dir_;
    std::string name_;
    std::map<std::string, Seen> files_;  // by key
};

}  // namespace engine
