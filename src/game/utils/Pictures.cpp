/*
 * Loads a picture when it is first asked for and hands out the same shared texture from then on.
 */
#include "game/utils/Pictures.h"

#include "engine/display/Texture.h"

namespace tallyhaven {

std::filesystem::path& Pictures::folder() {
    static std::filesystem::path f;
    return f;
}

std::map<std::string, std::shared_ptr<engine::Texture>>& Pictures::cache() {
    static std::map<std::string, std::shared_ptr<engine::Texture>> c;
    return c;
}

void Pictures::setFolder(const std::filesystem::path& f) {
    // The cache is keyed by name alone, so pictures of the old folder would otherwise be returned
    // for the new one.
    if (f != folder()) clear();
    folder() = f;
}

std::shared_ptr<engine::Texture> Pictures::get(const std::string& name) {
    auto& c = cache();
    if (auto it = c.find(name); it != c.end()) return it->second;
    // A load that throws leaves nothing in the cache, so the next request tries again.
    auto texture = engine::Texture::fromFile(path(name).string(), engine::Texture::STORED_SCALE);
    c.emplace(name, texture);
    return texture;
}

void Pictures::clear() {
    cache().clear();
}

std::filesystem::path Pictures::path(const std::string& name) {
    return folder() / (name + ".png");
}

}  // namespace tallyhaven
