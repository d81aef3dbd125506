/*
 * Describes a picture as a pixel region and a scale over shared pixel data, so that textures cut
 * from one atlas hold the same TextureData. The factories work out the region and pass it to the
 * constructor; lookups then map positions in the region to the whole image.
 */
#include "engine/display/Texture.h"

#include <stdexcept>

#include "engine/display/PictureDecoder.h"

namespace engine {

std::shared_ptr<Texture> Texture::fromFile(const std::string& path, double scale) {
    auto pixels = decodePicture(path);
    const int w = pixels->width(), h = pixels->height();
    return std::make_shared<Texture>(std::move(pixels), Rect{0, 0, double(w), double(h)}, scale);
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
    // From the parent's units to pixels of the whole image: with scale 2 and a parent region
    // starting at x = 100, a region at x = 10 starts at pixel 120.
    Rect px{pr.x + region.x * s, pr.y + region.y * s, region.width * s, region.height * s};
    return std::make_shared<Texture>(parent->data(), px, s);
}

// A scale that is not above 0 becomes 1, since width() and height() divide by it.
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
    // Outside the region the answer is 0, not a neighbour's pixel from the same atlas.
    if (x < 0 || y < 0 || x >= pixelWidth() || y >= pixelHeight()) return 0;
    return data_->argbAt(int(region_.x) + x, int(region_.y) + y);
}

}  // namespace engine

namespace engine {

bool Texture::isOpaque() const {
    // Data versions start at 1 and the stored one at 0, so the first call does the scan.
    if (opaqueVersion_ == data_->version()) return opaque_;
    opaqueVersion_ = data_->version();
    const int x0 = int(region_.x), y0 = int(region_.y), w = pixelWidth(), h = pixelHeight();
    // Also the bounds check for the scans below, which index the pixels directly.
    opaque_ = !data_->isAwaiting() && !data_->isBlank() && w > 0 && h > 0 && x0 >= 0 && y0 >= 0 &&
              x0 + w <= data_->width() && y0 + h <= data_->height();
    if (const std::uint32_t* drawn = data_->drawnPixels()) {
        for (int y = y0; opaque_ && y < y0 + h; ++y) {
            const std::uint32_t* p = drawn + static_cast<std::size_t>(y) * data_->drawnPitch() + x0;
            for (int x = 0; x < w; ++x)
                if ((p[x] >> 24) != 255) {
                    opaque_ = false;
                    break;
                }
        }
        return opaque_;
    }
    const auto& px = data_->pixels();
    for (int y = y0; opaque_ && y < y0 + h; ++y) {
        // The + 3 starts at the alpha byte of the row's first pixel.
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
