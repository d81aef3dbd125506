#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/display/Rect.h"
#include "engine/display/TextureData.h"

namespace engine {

// A picture to draw: an image (or a region of one, for atlases and bitmap fonts) plus a scale
// factor. Sizes are in units: pixels / scale. Our pictures are stored at 64/27 of their display
// size, so they are made with scale 64/27 and report their display size.
//
// The pixels live on the CPU; each renderer uploads them lazily the first time it draws them (and
// again after a lost graphics context), and drops its copy when the texture is gone.
class Texture {
  public:
    static constexpr double STORED_SCALE = 64.0 / 27.0;

    // Loads a PNG (or any format SDL2_image reads), or the ready pixels the build laid beside it
    // (PixelFile). Throws std::runtime_error when it cannot.
    static std::shared_ptr<Texture> fromFile(const std::string& path, double scale = 1);
    // rgba: width * height * 4 bytes, straight alpha. Throws std::invalid_argument on a size mismatch.
    static std::shared_ptr<Texture> fromPixels(int width, int height, std::vector<std::uint8_t> rgba,
                                               double scale = 1);
    // A region of another texture, given in that texture's units; shares its pixels.
    static std::shared_ptr<Texture> fromTexture(const std::shared_ptr<Texture>& parent, const Rect& region);

    Texture(std::shared_ptr<TextureData> data, const Rect& pixelRegion, double scale);
    virtual ~Texture() = default;

    double width() const { return region_.width / scale_; }
    double height() const { return region_.height / scale_; }
    double scale() const { return scale_; }
    int pixelWidth() const { return static_cast<int>(region_.width); }
    int pixelHeight() const { return static_cast<int>(region_.height); }
    // Where this texture lies in its image, in pixels.
    const Rect& pixelRegion() const { return region_; }
    const std::shared_ptr<TextureData>& data() const { return data_; }
    // Maps u/v relative to this texture into u/v of the whole image.
    float imageU(float u) const;
    float imageV(float v) const;
    // 0xAARRGGBB of a pixel of this texture (pixel coordinates relative to the region).
    std::uint32_t argbAt(int x, int y) const;
    // True when every pixel of the region is fully opaque (looked up once per change of the pixels).
    bool isOpaque() const;

  protected:
    void setRegion(const Rect& pixelRegion, double scale) {
        region_ = pixelRegion;
        scale_ = scale;
    }

  private:
    std::shared_ptr<TextureData> data_;
    Rect region_;
    double scale_;
    mutable std::uint64_t opaqueVersion_ = 0;
    mutable bool opaque_ = false;
};

}  // namespace engine
