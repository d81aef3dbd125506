#include "engine/display/Texture.h"

#ifdef __EMSCRIPTEN__
#include "engine/display/WebPictures.h"
#else
#include <SDL.h>
#include <SDL_image.h>
#endif

#include <cstring>
#include <stdexcept>

#include "engine/display/PixelFile.h"

namespace engine {

std::shared_ptr<Texture> Texture::fromFile(const std::string& path, double scale) {
#ifdef __EMSCRIPTEN__
    // The page fetches and decodes the pictures; until they come they are of their size and empty.
    auto data = WebPictures::open(path);
    const int w = data->width(), h = data->height();
    return std::make_shared<Texture>(std::move(data), Rect{0, 0, double(w), double(h)}, scale);
#else
    // The build lays its pixels beside the PNG, ready to use: no decoding at start-up.
    if (auto ready = PixelFile::readBeside(path)) {
        const int w = ready->width(), h = ready->height();
        return std::make_shared<Texture>(std::move(ready), Rect{0, 0, double(w), double(h)}, scale);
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
    return fromPixels(w, h, std::move(pixels), scale);
#endif
}

std::shared_ptr<Texture> Texture::fromPixels(int width, int height, std::vector<std::uint8_t> rgba,
                                             double scale) {
    auto data = std::make_shared<TextureData>(width, height, std::move(rgba));
    return std::make_shared<Texture>(std::move(data), Rect{0, 0, double(width), double(height)}, scale);
}

std::shared_ptr<Texture> Texture::fromTexture(const std::shared_ptr<Texture>& parent, const Rect& region) {
    if (!parent) throw std::invalid_argument("A sub-texture needs a texture");
    const double s = parent->scale();
    const Rect& pr = parent->pixelRegion();
    Rect px{pr.x + region.x * s, pr.y + region.y * s, region.width * s, region.height * s};
    return std::make_shared<Texture>(parent->data(), px, s);
}

Texture::Texture(std::shared_ptr<TextureData> data, const Rect& pixelRegion, double scale)
    : data_(std::move(data)), region_(pixelRegion), scale_(scale > 0 ? scale : 1) {
    if (!data_) throw std::invalid_argument("A texture needs pixels");
}

float Texture::imageU(float u) const {
    return data_->width() > 0 ? float((region_.x + u * region_.width) / data_->width()) : 0.f;
}

float Texture::imageV(float v) const {
    return data_->height() > 0 ? float((region_.y + v * region_.height) / data_->height()) : 0.f;
}

std::uint32_t Texture::argbAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= pixelWidth() || y >= pixelHeight()) return 0;
    return data_->argbAt(int(region_.x) + x, int(region_.y) + y);
}

}  // namespace engine

namespace engine {

bool Texture::isOpaque() const {
    if (opaqueVersion_ == data_->version()) return opaque_;
    opaqueVersion_ = data_->version();
    const int x0 = int(region_.x), y0 = int(region_.y), w = pixelWidth(), h = pixelHeight();
    opaque_ = !data_->isAwaiting() && w > 0 && h > 0 && x0 >= 0 && y0 >= 0 && x0 + w <= data_->width() &&
              y0 + h <= data_->height();
    const auto& px = data_->pixels();
    for (int y = y0; opaque_ && y < y0 + h; ++y) {
        const std::uint8_t* p = &px[(static_cast<std::size_t>(y) * data_->width() + x0) * 4 + 3];
        for (int x = 0; x < w; ++x, p += 4)
            if (*p != 255) {
                opaque_ = false;
                break;
            }
    }
    return opaque_;
}

}  // namespace engine
