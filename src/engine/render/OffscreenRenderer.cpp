#include "engine/render/OffscreenRenderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <stdexcept>

namespace engine {

namespace {

SDL_Surface* makeSurface(int width, int height) {
    if (width <= 0 || height <= 0) throw std::invalid_argument("An offscreen target needs a size above zero");
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) throw std::runtime_error(std::string("Cannot make an offscreen surface: ") + SDL_GetError());
    return s;
}

SDL_Renderer* makeRenderer(SDL_Surface* surface) {
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
    if (!r) {
        SDL_FreeSurface(surface);
        throw std::runtime_error(std::string("Cannot make a software renderer: ") + SDL_GetError());
    }
    return r;
}

}  // namespace

OffscreenRenderer::OffscreenRenderer(int width, int height)
    : OffscreenRenderer(makeSurface(width, height), width, height) {}

OffscreenRenderer::OffscreenRenderer(SDL_Surface* surface, int width, int height)
    : Renderer(makeRenderer(surface)), surface_(surface), width_(width), height_(height) {}

OffscreenRenderer::~OffscreenRenderer() {
    releaseTextures();
    SDL_DestroyRenderer(sdlRenderer());
    SDL_FreeSurface(surface_);
}

std::uint32_t OffscreenRenderer::readPixelArgb(int x, int y) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    flush();
    const auto* row =
        static_cast<const std::uint8_t*>(surface_->pixels) + static_cast<std::size_t>(y) * surface_->pitch;
    return reinterpret_cast<const std::uint32_t*>(row)[x];
}

std::uint32_t OffscreenRenderer::readPixel(int x, int y) {
    return readPixelArgb(x, y) & 0xFFFFFF;
}

bool OffscreenRenderer::savePng(const std::string& path) {
    flush();
    return IMG_SavePNG(surface_, path.c_str()) == 0;
}

std::vector<std::uint8_t> OffscreenRenderer::readRgba(bool unpremultiply) {
    flush();
    std::vector<std::uint8_t> out(static_cast<std::size_t>(width_) * height_ * 4);
    for (int y = 0; y < height_; ++y) {
        const auto* row =
            reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(surface_->pixels) +
                                                   static_cast<std::size_t>(y) * surface_->pitch);
        std::uint8_t* o = &out[static_cast<std::size_t>(y) * width_ * 4];
        for (int x = 0; x < width_; ++x, o += 4) {
            const std::uint32_t p = row[x];
            std::uint32_t a = p >> 24, r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
            if (unpremultiply && a > 0 && a < 255) {
                r = std::min<std::uint32_t>(255, (r * 255 + a / 2) / a);
                g = std::min<std::uint32_t>(255, (g * 255 + a / 2) / a);
                b = std::min<std::uint32_t>(255, (b * 255 + a / 2) / a);
            }
            o[0] = std::uint8_t(r);
            o[1] = std::uint8_t(g);
            o[2] = std::uint8_t(b);
            o[3] = std::uint8_t(a);
        }
    }
    return out;
}

}  // namespace engine
