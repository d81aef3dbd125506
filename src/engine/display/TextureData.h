#pragma once
#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/PictureReduction.h"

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
    // An image of that size with every pixel clear, whose bytes are made only when something reads
    // them: a render texture's, which its target draws in memory of its own, never needs them.
    static std::shared_ptr<TextureData> blank(int width, int height);
    bool isAwaiting() const { return awaiting_; }
    // Clear and never written: no pixel is worth looking at.
    bool isBlank() const { return blank_ && !drawn_; }
    void need();
    // Rises each time an awaited image gets its pixels: a picture drawn while one was missing
    // (a render texture's) is drawn again once it rises.
    static std::uint64_t arrivals() { return arrivals_; }

    int width() const { return width_; }
    int height() const { return height_; }
    // The straight RGBA bytes (made from the drawn pixels when the image has them, once a version).
    const std::vector<std::uint8_t>& pixels() const;
    // Write access to the pixels; call touch() when done so renderers upload them again. An image
    // drawn by a render target becomes one of its own pixels first.
    std::vector<std::uint8_t>& mutablePixels();

    // The image is what a render target draws, in the target's memory: premultiplied 0xAARRGGBB
    // words, `pitch` words a row, of the image's size, until keepDrawnPixels() or reset(). The
    // software rasteriser draws from them as they are; nothing is copied as they change.
    void showDrawnPixels(const std::uint32_t* words, int pitch);
    // The target is going: the image keeps the picture as straight bytes of its own.
    void keepDrawnPixels();
    const std::uint32_t* drawnPixels() const { return drawn_; }
    int drawnPitch() const { return drawnPitch_; }
    void touch();
    // Replaces the whole image (its size may change).
    void reset(int width, int height, std::vector<std::uint8_t> rgba);
    std::uint64_t version() const { return version_; }
    // 0xAARRGGBB of one pixel; 0 outside the image.
    std::uint32_t argbAt(int x, int y) const;

    // A part of these pixels averaged down (PictureReduction): x, y, w, h, then the footprints fx,
    // fy. Kept with the pixels while they stay as they are, so every software target that draws
    // the picture that small (each cached drawing has one) makes it once; a software window's
    // start can make them ahead (PicturePrefetch). The reference holds until the next call: the
    // oldest parts make room for new ones.
    using Part = std::array<int, 6>;
    const PictureReduction::Result& reduced(const Part& part);
    // The parts kept now, oldest first.
    std::vector<Part> reducedParts() const;

    // Objects that show these pixels and look different when they change (an image of a canvas).
    void addViewer(DisplayObject* viewer);
    void removeViewer(DisplayObject* viewer);

  private:
    void notifyViewers();
    int width_, height_;
    std::vector<DisplayObject*> viewers_;
    struct PartHash {
        std::size_t operator()(const Part& p) const {
            std::size_t h = 0;
            for (int v : p) h = (h ^ std::size_t(v)) * 0x100000001B3ull;
            return h;
        }
    };
    std::unordered_map<Part, PictureReduction::Result, PartHash> reduced_;
    std::deque<Part> reducedOrder_;
    std::uint64_t reducedVersion_ = 0;
    std::size_t reducedBytes_ = 0;
    mutable std::vector<std::uint8_t> pixels_;
    std::uint64_t version_ = 1;
    const std::uint32_t* drawn_ = nullptr;
    int drawnPitch_ = 0;
    mutable std::uint64_t straightVersion_ = 0;  // the version pixels_ was made from drawn_ at
    bool awaiting_ = false;
    mutable bool blank_ = false;  // clear, and pixels_ not made yet
    static inline std::uint64_t arrivals_ = 0;
    std::function<void()> onNeed_;
};

}  // namespace engine
