#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/SdlRenderer.h"

struct SDL_Surface;

namespace engine {

class TextureData;

// Draws in software into a surface in memory: needs no display and no video initialisation.
// Headless runs, screenshots and tests use it. SDL's software triangle filler is slow, so this
// target fills flat and vertically graded triangles and upright textured quads itself, straight
// from the textures' pixels (nearest texel, or an average of the covered texels for pictures drawn
// much smaller than stored); anything else (turned pictures, horizontal gradients) goes to SDL.
class OffscreenRenderer : public SdlRenderer {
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
    // The target's pixels as RGBA bytes. Blending into a transparent target leaves colour
    // multiplied by alpha; unpremultiply divides it out again (straight alpha, as textures hold).
    std::vector<std::uint8_t> readRgba(bool unpremultiply) override;
    void readRgbaPart(std::vector<std::uint8_t>& pixels, const Rect& part, bool unpremultiply) override;

  protected:
    SDL_Surface* surface() const { return surface_; }
    bool canMovePixels() const override { return true; }
    void movePixels(const Rect& area, int dy) override;
    bool drawDirect(const Vertex* vertices, std::size_t vertexCount, const int* indices,
                    std::size_t indexCount, const Texture* texture) override;

  private:
    OffscreenRenderer(SDL_Surface* surface, int width, int height);
    bool drawTexturedQuads(const Vertex* vertices, const int* indices, std::size_t indexCount,
                           const Texture& texture);
    // A part of a picture averaged down by whole factors, for drawing it much smaller than
    // stored: each target pixel then takes one texel, as near 1:1.
    struct Reduced {
        std::weak_ptr<TextureData> owner;
        std::uint64_t version = 0;
        int width = 0, height = 0;
        std::vector<std::uint8_t> pixels;
    };
    using ReducedKey = std::array<std::intptr_t, 7>;  // image, part (x, y, w, h), factors
    const Reduced& reduced(const std::shared_ptr<TextureData>& image, int x, int y, int w, int h, int fx,
                           int fy);
    void endOfFrame() override;
    SDL_Surface* surface_;
    int width_, height_;
    std::vector<int> columns_;  // texel column of each target column, reused between draws
    std::map<ReducedKey, Reduced> reduced_;
    int framesSinceSweep_ = 0;
};

}  // namespace engine
