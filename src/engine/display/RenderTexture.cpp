/*
 * Draws display objects into the pixels of a texture through a render target, which target() makes
 * at the first drawing and keeps for later ones. Whole drawings end in finish(), which flushes a
 * target that is itself the picture or else reads the pixels back, then touches the data.
 * clearPart and finishPart split the same work for a single area. resize drops the target, so the
 * next drawing makes one of the new size.
 */
#include "engine/display/RenderTexture.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/display/DisplayObject.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {

int pixels(double units, double scale) {
    // Rounds up so that a part of a pixel still gets a whole one. The 1e-6 absorbs floating-point
    // noise: 10.0000001 gives 10, while 10.2 gives 11. An empty size still gives 1.
    return std::max(1, static_cast<int>(std::ceil(units * scale - 1e-6)));
}

std::shared_ptr<TextureData> blank(double width, double height, double scale) {
    return TextureData::blank(pixels(width, scale), pixels(height, scale));
}

}  // namespace

RenderTexture::RenderTexture(double width, double height, double scale)
    : Texture(blank(width, height, scale > 0 ? scale : 1),
              Rect{0, 0, double(pixels(width, scale > 0 ? scale : 1)),
                   double(pixels(height, scale > 0 ? scale : 1))},
              scale > 0 ? scale : 1) {}

bool RenderTexture::isLost() const {
    return target_ && adopted_ && target_->pictureLost();
}

RenderTexture::~RenderTexture() {
    // A part of the picture shown as a texture of its own outlives the target it was drawn in.
    if (adopted_ && data().use_count() > 1) data()->keepDrawnPixels();
}

Renderer& RenderTexture::target() {
    // Made at the first drawing: many textures (the buttons of panels not shown yet) wait long for it.
    if (!target_) {
        target_ = makeRenderTextureTarget(pixelWidth(), pixelHeight());
        target_->setPixelScale(scale());
        target_->clearTarget(0, 0);
        // The callback looks at redraw_ when it runs, so setRedraw also works after the target was
        // made.
        adopted_ = target_->adoptAsPicture(data(), [this] {
            if (redraw_) redraw_();
        });
    }
    return *target_;
}

Painter& RenderTexture::painter() {
    return target();
}

void RenderTexture::draw(DisplayObject& object, std::optional<Matrix> matrix, double alpha) {
    Matrix m = matrix ? *matrix : object.transformationMatrix();
    // The matrix is in units and the target in pixels: at scale 2 an offset of 10 units becomes 20
    // pixels.
    m.scale(scale(), scale());
    object.renderLocal(target(), m, std::clamp(alpha, 0.0, 1.0) * object.alpha());
    finish();
}

void RenderTexture::clear(std::uint32_t color, double alpha) {
    // Nothing drawn yet: the pixels are already clear.
    if (!target_ && alpha <= 0) return;
    target().clearTarget(color, alpha);
    finish();
}

void RenderTexture::resize(double width, double height, double scale) {
    if (scale <= 0) scale = 1;
    const int w = pixels(width, scale), h = pixels(height, scale);
    data()->reset(w, h, std::vector<std::uint8_t>(static_cast<std::size_t>(w) * h * 4, 0));
    setRegion(Rect{0, 0, double(w), double(h)}, scale);
    target_.reset();
}

void RenderTexture::blurSilhouette(int radius, int passes) {
    if (!target().blurSilhouette(std::max(0, radius), std::max(1, passes)))
        throw std::logic_error("RenderTexture: its target cannot blur");
    finish();
}

void RenderTexture::finish() {
    auto& d = *data();
    if (adopted_)
        target_->flush();  // the picture is complete before anything draws from it
    else
        d.mutablePixels() = target_->readRgba(true);
    d.touch();
}

void RenderTexture::clearPart(const Rect& part) {
    target().clearArea(part);
}

// Expects a target to exist already, as clearPart makes sure.
void RenderTexture::finishPart(const Rect& part) {
    auto& d = *data();
    if (adopted_)
        target_->flush();
    else
        target_->readRgbaPart(d.mutablePixels(), part, true);
    d.touch();
}

}  // namespace engine
