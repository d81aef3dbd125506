#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

class DisplayObject;

// The pixels of one texture image, kept on the CPU as straight-alpha RGBA bytes so that a renderer
// can upload them again whenever its graphics context was lost. `version` rises with every change
// of the pixels; renderers compare it with what they uploaded.
class TextureData {
  public:
    TextureData(int width, int height, std::vector<std::uint8_t> rgba);
    // An image whose pixels are still on their way (a picture the browser decodes while the game
    // runs): it has its size and no pixels, so it lays out as it will look and draws nothing until
    // reset() puts them in. A renderer that wants to draw it calls need(), which runs `onNeed` once,
    // so that what is on screen is fetched before the rest.
    static std::shared_ptr<TextureData> awaiting(int width, int height, std::function<void()> onNeed);
    bool isAwaiting() const { return awaiting_; }
    void need();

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
    bool awaiting_ = false;
    std::function<void()> onNeed_;
};

}  // namespace engine
