#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <stdexcept>
#include <vector>

#include "engine/display/PictureDecoder.h"
#include "engine/display/PicturePrefetch.h"
#include "engine/display/PixelFile.h"
#include "engine/display/TextureData.h"

namespace engine {

std::shared_ptr<TextureData> decodePicture(const std::string& path) {
    // Read already while the window opened, when the last start asked for it too.
    if (auto ready = PicturePrefetch::take(path)) {
        PicturePrefetch::noteRead(path, ready);
        return ready;
    }
    // The build lays its pixels beside the PNG, ready to use: no decoding at start-up.
    if (auto ready = PixelFile::readBeside(path)) {
        PicturePrefetch::noteRead(path, ready);
        return ready;
    }
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) throw std::runtime_error("Cannot load the picture " + path + ": " + IMG_GetError());
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) throw std::runtime_error("Cannot convert the picture " + path + ": " + SDL_GetError());
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(rgba->w) * rgba->h * 4);
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(
            &pixels[static_cast<std::size_t>(y) * rgba->w * 4],
            static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::size_t>(y) * rgba->pitch,
            static_cast<std::size_t>(rgba->w) * 4);
    SDL_UnlockSurface(rgba);
    const int w = rgba->w, h = rgba->h;
    SDL_FreeSurface(rgba);
    return std::make_shared<TextureData>(w, h, std::move(pixels));
}

}  // namespace engine
