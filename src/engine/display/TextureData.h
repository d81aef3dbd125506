#pragma once
#include <cstdint>
#include <vector>

namespace engine {

class DisplayObject;

// The pixels of one texture image, kept on the CPU as straight-alpha RGBA bytes so that a renderer
// can upload them again whenever its graphics context was lost. `version` rises with every change
// of the pixels; renderers compare it with what they uploaded.
class TextureData {
  public:
    TextureData(int width, int height, std::vector<std::uint8_t> rgba);

    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    // Write access to the pixels; call touch() when done so renderers upload them again.
    std::vector<std::uint8_t>& mutablePixels() { return pixels_; }
    void touch();
    // Replaces the whole image (its size may change).
    void reset(int width, int height, std::vector<std::uint8_t> rgba);
    std::uint64_t version() const { return version_; }
    // 0xAARRGGBB of one pixel; 0 outside the image.
    std::uint32_t argbAt(int x, int y) const;

    // Objects that show these pixels and look different when they change (an image of a canvas).
    void addViewer(DisplayObject* viewer);
    void removeViewer(DisplayObject* viewer);

  private:
    void notifyViewers();
    int width_, height_;
    std::vector<DisplayObject*> viewers_;
    std::vector<std::uint8_t> pixels_;
    std::uint64_t version_ = 1;
};

}  // namespace engine
