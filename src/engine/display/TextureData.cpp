/*
 * Holds one image as straight RGBA bytes, as drawn words it only points to, as blank, or as
 * awaited pixels. reset(), touch() and showDrawnPixels() raise version_ and tell the viewers; data
 * derived from the pixels remembers the version it was made from and is made again when that
 * differs. Bytes for a blank or drawn image are produced when pixels() is first asked for them.
 */
#include "engine/display/TextureData.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/display/DisplayObject.h"
#include "engine/render/PixelBlend.h"

namespace engine {

TextureData::TextureData(int width, int height, std::vector<std::uint8_t> rgba) {
    reset(width, height, std::move(rgba));
    // Starting at 1 leaves 0 free to mean "not made yet", as showDrawnPixels() uses it for
    // straightVersion_.
    version_ = 1;
}

std::shared_ptr<TextureData> TextureData::awaiting(int width, int height, std::function<void()> onNeed) {
    // Made 0 by 0 first because reset() demands bytes that match the size; the real size is then
    // set with no pixels behind it.
    auto data = std::make_shared<TextureData>(0, 0, std::vector<std::uint8_t>{});
    if (width < 0 || height < 0)
        throw std::invalid_argument("Texture size " + std::to_string(width) + "x" + std::to_string(height));
    data->width_ = width;
    data->height_ = height;
    data->awaiting_ = true;
    data->onNeed_ = std::move(onNeed);
    return data;
}

std::shared_ptr<TextureData> TextureData::blank(int width, int height) {
    if (width < 0 || height < 0)
        throw std::invalid_argument("Texture size " + std::to_string(width) + "x" + std::to_string(height));
    auto data = std::make_shared<TextureData>(0, 0, std::vector<std::uint8_t>{});
    data->width_ = width;
    data->height_ = height;
    data->blank_ = true;
    return data;
}

void TextureData::need() {
    if (!awaiting_ || !onNeed_) return;
    // Taken out before the call, so the request goes out once, and a callback that calls reset()
    // does not destroy the function it runs in.
    auto onNeed = std::move(onNeed_);
    onNeed_ = nullptr;
    onNeed();
}

void TextureData::reset(int width, int height, std::vector<std::uint8_t> rgba) {
    // Checked before anything is stored, so a throw from here leaves the old picture whole. The
    // cast keeps the product from overflowing an int.
    if (width < 0 || height < 0 || rgba.size() != static_cast<std::size_t>(width) * height * 4)
        throw std::invalid_argument("Texture pixels do not match the size " + std::to_string(width) + "x" +
                                    std::to_string(height));
    width_ = width;
    height_ = height;
    pixels_ = std::move(rgba);
    blank_ = false;
    drawn_ = nullptr;
    if (awaiting_) ++arrivals_;
    awaiting_ = false;
    onNeed_ = nullptr;
    ++version_;
    notifyViewers();
}

// To be called after writing through mutablePixels(): the write itself raises no version, so
// cached reductions would stay as they were.
void TextureData::touch() {
    ++version_;
    notifyViewers();
}

namespace {
// A picture scaled by a tween is drawn at a new size every frame: only the latest parts are kept.
// A picture scaled by a tween is drawn at a new size every frame: only the latest parts are kept,
// in all at most twice the picture's own bytes (and a megabyte for small ones).
constexpr std::size_t MOST_PARTS = 1024;
constexpr std::size_t LEAST_ROOM = std::size_t(1) << 20;
}  // namespace

// The reference points into the cache, and a later call may drop that part.
const PictureReduction::Result& TextureData::reduced(const Part& part) {
    if (reducedVersion_ != version_) {
        reduced_.clear();
        reducedOrder_.clear();
        reducedBytes_ = 0;
        reducedVersion_ = version_;
    }
    if (auto it = reduced_.find(part); it != reduced_.end()) return it->second;
    const PictureReduction::Source source =
        drawn_ ? PictureReduction::Source{reinterpret_cast<const std::uint8_t*>(drawn_),
                                          std::size_t(drawnPitch_) * 4, true}
               : PictureReduction::Source{pixels().data(), std::size_t(width_) * 4, false};
    PictureReduction::Result made;
    PictureReduction::reduce(source, part[0], part[1], part[2], part[3], part[4], part[5], made);
    // Eight bytes a pixel: 1000 by 1000 gives 8,000,000 bytes, while 100 by 100 would give 80,000
    // and gets the megabyte instead.
    const std::size_t room = std::max(LEAST_ROOM, std::size_t(width_) * height_ * 8);
    // The part made first goes first; finding a part again does not renew it. A part bigger than
    // the whole room empties the cache and is still kept.
    while (!reducedOrder_.empty() &&
           (reduced_.size() >= MOST_PARTS || reducedBytes_ + made.pixels.size() > room)) {
        reducedBytes_ -= reduced_[reducedOrder_.front()].pixels.size();
        reduced_.erase(reducedOrder_.front());
        reducedOrder_.pop_front();
    }
    reducedBytes_ += made.pixels.size();
    reducedOrder_.push_back(part);
    return reduced_[part] = std::move(made);
}

std::vector<TextureData::Part> TextureData::reducedParts() const {
    if (reducedVersion_ != version_) return {};
    return {reducedOrder_.begin(), reducedOrder_.end()};
}

// The viewer is not owned and must be removed before it is destroyed. Added twice, it is told
// twice and needs two removals.
void TextureData::addViewer(DisplayObject* viewer) {
    viewers_.push_back(viewer);
}

void TextureData::removeViewer(DisplayObject* viewer) {
    auto it = std::find(viewers_.begin(), viewers_.end(), viewer);
    if (it != viewers_.end()) viewers_.erase(it);
}

void TextureData::notifyViewers() {
    for (DisplayObject* v : viewers_) v->markContentChanged();
}

const std::vector<std::uint8_t>& TextureData::pixels() const {
    if (blank_ && !drawn_) {
        pixels_.assign(static_cast<std::size_t>(width_) * height_ * 4, 0);
        blank_ = false;
    }
    if (drawn_ && straightVersion_ != version_) {
        pixels_.resize(static_cast<std::size_t>(width_) * height_ * 4);
        auto* out = pixels_.data();
        for (int y = 0; y < height_; ++y) {
            const std::uint32_t* row = drawn_ + static_cast<std::size_t>(y) * drawnPitch_;
            for (int x = 0; x < width_; ++x, out += 4) {
                const std::uint32_t t = PixelBlend::straightTexel(row[x]);
                out[0] = std::uint8_t(t), out[1] = std::uint8_t(t >> 8), out[2] = std::uint8_t(t >> 16);
                out[3] = std::uint8_t(t >> 24);
            }
        }
        straightVersion_ = version_;
    }
    return pixels_;
}

// The drawn words are let go first; otherwise the next version change would make the bytes anew
// from them and lose what the caller wrote.
std::vector<std::uint8_t>& TextureData::mutablePixels() {
    keepDrawnPixels();
    pixels();
    return pixels_;
}

// The words stay the caller's and must remain valid while they are shown. The pitch counts words,
// not bytes.
void TextureData::showDrawnPixels(const std::uint32_t* words, int pitch) {
    drawn_ = words;
    drawnPitch_ = pitch;
    blank_ = false;
    straightVersion_ = 0;
    // The straight bytes are made again only when something asks for them.
    pixels_.clear();
    pixels_.shrink_to_fit();
    ++version_;
    notifyViewers();
}

void TextureData::keepDrawnPixels() {
    if (!drawn_) return;
    // Has to run while drawn_ is still set, as it copies from there. The picture looks the same
    // afterwards, so the version stays.
    pixels();
    drawn_ = nullptr;
}

std::uint32_t TextureData::argbAt(int x, int y) const {
    if (awaiting_ || blank_ || x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    if (drawn_) {
        const std::uint32_t t =
            PixelBlend::straightTexel(drawn_[static_cast<std::size_t>(y) * drawnPitch_ + x]);
        // Swaps red and blue: 0xFF332211, with red in the low byte, becomes 0xFF112233.
        return (t & 0xFF00FF00u) | ((t & 0xFFu) << 16) | ((t >> 16) & 0xFFu);
    }
    const std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
    return (std::uint32_t(p[3]) << 24) | (std::uint32_t(p[0]) << 16) | (std::uint32_t(p[1]) << 8) | p[2];
}

}  // namespace engine
