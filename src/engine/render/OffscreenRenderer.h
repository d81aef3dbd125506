#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/Renderer.h"

struct SDL_Surface;

namespace engine {

// Draws in software into a surface in memory: needs no display and no video initialisation.
// Headless runs, screenshots and tests use it.
class OffscreenRenderer : public Renderer {
  public:
    OffscreenRenderer(int width, int height);
    ~OffscreenRenderer() override;

    int width() const { return width_; }
    int height() const { return height_; }
    // 0xRRGGBB of a pixel (0 outside the target).
    std::uint32_t readPixel(int x, int y);
    // 0xAARRGGBB of a pixel (0 outside the target).
    std::uint32_t readPixelArgb(int x, int y);
    // Writes a PNG; false when it cannot.
    bool savePng(const std::string& path);
    // The target's pixels as straight-alpha RGBA bytes (colour divided by alpha where the target
    // holds blended, partly transparent pixels).
    std::vector<std::uint8_t> readRgba(bool unpremultiply);

  private:
    OffscreenRenderer(SDL_Surface* surface, int width, int height);
    SDL_Surface* surface_;
    int width_, height_;
};

}  // namespace engine
