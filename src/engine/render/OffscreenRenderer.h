#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/PictureReduction.h"
#include "engine/render/PixelBlend.h"
#include "engine/render/SdlRenderer.h"

struct SDL_Surface;

namespace engine {

class TextureData;
struct TexelRows;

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
    // The surface becomes the picture of `data`: drawn from where it is drawn, never copied.
    bool adoptAsPicture(const std::shared_ptr<TextureData>& data, std::function<void()> redraw) override;
    bool blurSilhouette(int radius, int passes) override;

  protected:
    // Draws into `surface` (of that size), which it owns from now on: a window's picture in memory.
    OffscreenRenderer(SDL_Surface* surface, int width, int height);
    SDL_Surface* surface() const { return surface_; }
    bool canMovePixels() const override { return true; }
    void movePixels(const Rect& area, int dy) override;
    bool drawDirect(const Vertex* vertices, std::size_t vertexCount, const int* indices,
                    std::size_t indexCount, const Texture* texture) override;

  private:
    bool drawTexturedQuads(const Vertex* vertices, const int* indices, std::size_t indexCount,
                           const Texture& texture);
    bool drawTexturedTriangles(const Vertex* vertices, std::size_t vertexCount, const int* indices,
                               std::size_t indexCount, const Texture& texture);
    // Lays n texels of a row over n pixels: texel columns[i] of texelRow on pixel i (`contiguous`
    // when they follow one another).
    void texelSpan(std::uint32_t* row, int n, const std::uint32_t* texelRow, const int* columns,
                   bool contiguous, bool premultiplied, const PixelBlend::Tint& tint);
    // Which texel column each target column of an upright picture takes, for the geometry that
    // decides it: the same rectangle drawn again (a row in every frame of a drag) takes it as it
    // was. Runs of texels that follow one another are noted where a few are taken twice or
    // skipped (a picture a little wider or narrower than its place).
    struct ColumnKey {
        float left, right, uLeft, uRight;
        double factor;
        int width, partLeft, lo, hi, x0, x1;
        bool operator==(const ColumnKey&) const = default;
    };
    struct ColumnMap {
        ColumnKey key{};
        std::vector<int> columns;
        bool contiguous = false;
        std::vector<int> runs;  // starts of the runs and the end; empty when not taken in runs
    };
    const ColumnMap& columnMap(const ColumnKey& key);
    void fillOpaque(const Rect& area, std::uint32_t color) override;
    bool canKeepPixels() const override { return true; }
    void copyPixels(const Rect& area, std::vector<std::uint32_t>& out) override;
    void putPixels(const Rect& area, const std::vector<std::uint32_t>& pixels) override;
    SDL_Surface* surface_;
    int width_, height_;
    std::vector<int> columns_;             // texel column of each target column, reused between draws
    std::vector<std::uint32_t> gathered_;  // a row's texels when they do not follow one another
    // A fan of textured triangles as its corners and clip make it: first, end and pixels covered
    // of each row, and whether every row is one run. The last few are kept, reused in turn.
    struct Fan {
        std::array<int, 4> clip{};
        std::vector<float> corners;  // x, y of each corner in drawing order
        std::vector<int> runs;
        bool whole = false;
    };
    std::vector<Fan> fans_;
    std::size_t nextFan_ = 0;
    std::vector<float> corners_;
    std::vector<ColumnMap> columnMaps_;  // the last few, reused in turn
    std::size_t nextColumnMap_ = 0;
    // The coverage this target last blurred into a silhouette, and what came of it.
    struct BlurredSilhouette {
        int radius = -1, passes = 0;
        std::vector<std::uint8_t> coverage, blurred;
    };
    BlurredSilhouette lastBlur_;
    // Blurs the coverage again where it differs from the last one, inside [left, right) x
    // [top, bottom), into the last result.
    void blurAround(const std::vector<std::uint8_t>& coverage, int radius, int passes, int left, int top,
                    int right, int bottom);
};

}  // namespace engine
