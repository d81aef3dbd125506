/*
 * Fills, saves and loads pictures held as one tightly packed buffer of R, G, B, A bytes. SDL
 * surfaces serve only as a bridge to the PNG codec and are released on each way out, including
 * when an error is thrown.
 */
#include "RgbaImage.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <memory>
#include <stdexcept>

namespace tallyhaven::fontbake {

namespace {

// Lets unique_ptr release surfaces through SDL, which has to free what it allocated.
struct SurfaceFree {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceFree>;

}  // namespace

RgbaImage::RgbaImage(int width, int height, std::uint32_t rgba)
    : m_width(width), m_height(height), m_bytes(static_cast<std::size_t>(width) * height * 4) {
    if (width <= 0 || height <= 0) throw std::invalid_argument("picture size must be positive");
    // Splits the colour by shifting, so 0x262B36FF is stored as 26 2B 36 FF on any machine.
    const std::uint8_t channels[4] = {static_cast<std::uint8_t>(rgba >> 24),
                                      static_cast<std::uint8_t>(rgba >> 16),
                                      static_cast<std::uint8_t>(rgba >> 8), static_cast<std::uint8_t>(rgba)};
    for (std::size_t i = 0; i < m_bytes.size(); i += 4) std::memcpy(&m_bytes[i], channels, 4);
}

// The surface borrows m_bytes instead of copying it, so freeing it leaves the picture intact. SDL
// asks for a non-const pointer, hence the cast.
void RgbaImage::savePng(const std::string& path) const {
    // RGBA32 is the byte order R, G, B, A whatever the machine's endianness, as the buffer is laid out.
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(m_bytes.data()), m_width,
                                                          m_height, 32, m_width * 4, SDL_PIXELFORMAT_RGBA32));
    if (!surface) throw std::runtime_error(path + ": " + SDL_GetError());
    if (IMG_SavePNG(surface.get(), path.c_str()) != 0) throw std::runtime_error(path + ": " + IMG_GetError());
}

RgbaImage RgbaImage::loadPng(const std::string& path) {
    SurfacePtr loaded(IMG_Load(path.c_str()));
    if (!loaded) throw std::runtime_error(path + ": " + IMG_GetError());
    // The file may hold a palette, greyscale or no alpha; converting gives the four-byte layout
    // the copy below relies on.
    SurfacePtr rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba) throw std::runtime_error(path + ": " + SDL_GetError());
    RgbaImage image(rgba->w, rgba->h);
    // Copied row by row because SDL may pad its rows, making pitch larger than width * 4.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(image.pixel(0, y), static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch,
                    static_cast<std::size_t>(rgba->w) * 4);
    return image;
}

}  // namespace tallyhaven::fontbake
