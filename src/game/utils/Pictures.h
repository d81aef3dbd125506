#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <string>

namespace engine {
class Texture;
}

namespace tallyhaven {

// The game's pictures, loaded once from assets/pictures/<name>.png at their stored scale (64/27 of
// the display size), so every picture reports its display size in game units. The game screen sets
// the folder at start-up; a view asks by name. A missing picture is a broken build, not a player's
// problem: it throws std::runtime_error naming the file.
class Pictures {
  public:
    static void setFolder(const std::filesystem::path& folder);
    static std::shared_ptr<engine::Texture> get(const std::string& name);
    // The file of a picture, for the few that are not drawn at the stored scale.
    static std::filesystem::path path(const std::string& name);
    // Drops every loaded picture (a new run of the game in the same process).
    static void clear();

  private:
    static std::filesystem::path& folder();
    static std::map<std::string, std::shared_ptr<engine::Texture>>& cache();
};

}  // namespace tallyhaven
