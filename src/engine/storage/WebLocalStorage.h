#pragma once
#include <optional>
#include <string>
#include <vector>

namespace engine {

// The browser's localStorage, as the web backend's store and backups use it. Every call answers
// at once; a browser that refuses (storage full, switched off, a private window's rules) makes a
// write answer false and a read answer nothing, never an exception.
class WebLocalStorage {
  public:
    // The keys equal to `prefix` or beginning with `prefix` followed by `separator`.
    static std::vector<std::string> keys(const std::string& prefix, char separator);
    static std::optional<std::string> get(const std::string& key);
    static bool set(const std::string& key, const std::string& value);
    static void remove(const std::string& key);
};

}  // namespace engine
