#pragma once
#include <filesystem>
#include <string>

namespace engine {

// Where a local store's files must also arrive, as the backend keeps stores. On the desktop the
// files are the store and nothing more is needed; in the browser the folder is in memory and
// what counts is localStorage, so a write succeeds only once its text is there. Each backend has
// its own definition of these (FileStoreMedium.cpp, WebStoreMedium.cpp).
class StoreMedium {
  public:
    // `file` of the store's folder is about to hold `text` (before the rename that puts it in
    // place); false when the backend cannot keep it, and the write then fails.
    static bool written(const std::filesystem::path& file, const std::string& text);
    // `from` was moved to `to`; false when the backend cannot keep what moved under its new
    // name, and the move is then taken back.
    static bool moved(const std::filesystem::path& from, const std::filesystem::path& to);
};

}  // namespace engine
