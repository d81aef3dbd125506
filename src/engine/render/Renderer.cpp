/*
 * Composes a frame from a main stage and an optional overlay, leaving the filling of pixels to
 * virtual hooks. A frame starts by fitting the stage to the output, which sets the viewport used
 * by the matrices, the background and the coordinate mappings. The tracker, when there is one,
 * then decides between one whole redraw and a set of rectangles, and either way the stages are
 * rendered through drawArea(). While a stage renders, its calls come back through drawTriangles()
 * and the clip stack, which turn them into target pixels.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/display/Stage.h"
#include "engine/display/Texture.h"
#include "engine/render/DamageTracker.h"

namespace engine {

Renderer::Renderer() = default;

Renderer::~Renderer() = default;

std::vector<std::uint8_t> Renderer::readRgba(bool) {
    return {};
}

void Renderer::handleDeviceReset() {
    invalidatePicture();
}

void Renderer::setDamageTracking(bool on) {
    if (on == damageTracking()) return;
    tracker_ = on ? std::make_unique<DamageTracker>() : nullptr;
}

void Renderer::invalidatePicture() {
    if (tracker_) tracker_->invalidate();
}

int Renderer::outputWidth() const {
    int w = 0, h = 0;
    targetSize(w, h);
    return w;
}

int Renderer::outputHeight() const {
    int w = 0, h = 0;
    targetSize(w, h);
    return h;
}

// The smaller of the two ratios wins, so the whole area fits. A stage of 800 x 600 in an output of
// 1920 x 1080 gives min(2.4, 1.8) = 1.8, an area of 1440 x 1080 and bars of 240 at each side. An
// empty stage or output gets scale 1, which keeps the mappings that divide by the scale from
// dividing by zero.
void Renderer::fitToOutput(double width, double height, Rect& area, double& scale) const {
    int w = 0, h = 0;
    targetSize(w, h);
    if (width <= 0 || height <= 0 || w <= 0 || h <= 0) {
        area = {0, 0, double(w), double(h)};
        scale = 1;
        return;
    }
    scale = std::min(w / width, h / height);
    const double vw = width * scale, vh = height * scale;
    area = {(w - vw) / 2, (h - vh) / 2, vw, vh};
}

void Renderer::fitViewport(double stageWidth, double stageHeight) {
    fitToOutput(stageWidth, stageHeight, viewport_, viewportScale_);
}

Point Renderer::outputToNative(double nativeWidth, double nativeHeight, double px, double py) const {
    Rect area;
    double scale = 1;
    fitToOutput(nativeWidth, nativeHeight, area, scale);
    return {(px - area.x) / scale, (py - area.y) / scale};
}

// Undoes the last fit. With a viewport at x = 240 and scale 1.8, output pixel 1140 is stage unit
// (1140 - 240) / 1.8 = 500.
Point Renderer::outputToStage(double px, double py) const {
    return {(px - viewport_.x) / viewportScale_, (py - viewport_.y) / viewportScale_};
}

Point Renderer::stageToOutput(double x, double y) const {
    return {viewport_.x + x * viewportScale_, viewport_.y + y * viewportScale_};
}

void Renderer::clearTarget(std::uint32_t color, double alpha) {
    clips_.clear();
    applyClip();
    clearPixels(color, std::clamp(alpha, 0.0, 1.0));
}

void Renderer::render(Stage& main, Stage* overlay) {
    drawCalls_ = 0;
    // Runs ahead of collect(), so a picture found lost here is reported to the tracker before it
    // works out this frame's damage.
    beginFrame();
    fitViewport(main.stageWidth(), main.stageHeight());
    const Rect target{0, 0, double(outputWidth()), double(outputHeight())};
    Matrix base = Matrix::scaling(viewportScale_, viewportScale_);
    base.translate(viewport_.x, viewport_.y);
    Matrix native;
    double nativeScale = 1;
    if (overlay) {
        Rect area;
        fitToOutput(overlay->stageWidth(), overlay->stageHeight(), area, nativeScale);
        native = Matrix::scaling(nativeScale, nativeScale);
        native.translate(area.x, area.y);
    }
    if (tracker_) {
        main.setPixelScale(viewportScale_);
        // Outlines of the damage shown would be carried along with the pixels.
        tracker_->setMovesPixels(canMovePixels() && !showDamage_ && outlined_.empty());
        lastDamage_ =
            tracker_->collect(main, base, viewport_, overlay, native, int(target.width), int(target.height));
    } else {
        lastDamage_ = FrameDamage{true, {}, {}};
    }
    if (lastDamage_.full) {
        // A whole redraw may change what lies beneath a picture, so no kept copy can be relied on
        // afterwards.
        keptUnder_.clear();
        drawArea(main, overlay, target, nullptr, base, native, nativeScale);
        outlined_.clear();
    } else {
        // Last frame's outlines are drawn over, then this frame's are drawn.
        if (!lastDamage_.moves.empty()) {
            clips_.clear();
            applyClip();
            // Pixels shift while the target still holds last frame's picture; done later, this
            // would carry freshly drawn rectangles along.
            for (const PixelMove& mv : lastDamage_.moves) movePixels(mv.area, mv.dy);
        }
        // Copied before last frame's outlines join the list, so that only this frame's damage is
        // outlined below.
        const std::vector<Rect> changed = lastDamage_.rects;
        auto& rects = lastDamage_.rects;
        auto& fading = lastDamage_.fading;
        // `fading` runs parallel to `rects`, where null means an ordinary redraw. The outlines
        // appended next get null as well.
        fading.resize(rects.size(), nullptr);
        rects.insert(rects.end(), outlined_.begin(), outlined_.end());
        fading.resize(rects.size(), nullptr);
        if (!canKeepPixels()) std::fill(fading.begin(), fading.end(), nullptr);
        // What was kept under a fading picture stays true while nothing else is drawn over it.
        std::erase_if(keptUnder_, [&](const KeptUnder& k) {
            if (k.picture.expired()) return true;
            // Moved pixels, or pixels moved away, are no longer what lay there.
            for (const PixelMove& mv : lastDamage_.moves) {
                // Where the pixels came from: an area at y = 100 with dy = 10 was read from y =
                // 90.
                const Rect from{mv.area.x, mv.area.y - mv.dy, mv.area.width, mv.area.height};
                if (!mv.area.intersection(k.area).isEmpty() || !from.intersection(k.area).isEmpty())
                    return true;
            }
            // A redrawn rectangle that touches a kept copy spoils it, unless it is that very area
            // fading for the same picture, the one case in which drawFading() uses the copy again.
            for (std::size_t i = 0; i < rects.size(); ++i)
                if (!rects[i].intersection(k.area).isEmpty() &&
                    !(rects[i] == k.area && fading[i] == k.picture.lock().get()))
                    return true;
            return false;
        });
        // The fading rectangles first: putting back what lay under a picture must not cover what
        // another rectangle draws this frame.
        for (std::size_t i = 0; i < rects.size(); ++i)
            if (fading[i]) drawFading(main, overlay, rects[i], *fading[i], base, native, nativeScale);
        for (std::size_t i = 0; i < rects.size(); ++i) {
            if (fading[i]) continue;
            const PaintRegion region = tracker_->regionFor(rects[i]);
            drawArea(main, overlay, rects[i], &region, base, native, nativeScale);
        }
        outlined_.clear();
        if (showDamage_) {
            clips_.clear();
            applyClip();
            for (const Rect& r : changed) outlineRect(r, 0xFF2060);
            // Remembered so that the next partial frame redraws these places, and so that pixel
            // moves stay off until the outlines are gone.
            outlined_ = changed;
        }
    }
    endOfFrame();
    drawCallsLastFrame_ = drawCalls_;
}

// On the first frame of a fade, draws what lies under the picture and keeps a copy; on later ones
// puts the copy back. The picture and what is above it are then drawn on top.
void Renderer::drawFading(Stage& main, Stage* overlay, const Rect& area, const DisplayObject& picture,
                          const Matrix& base, const Matrix& native, double nativeScale) {
    auto kept = std::find_if(keptUnder_.begin(), keptUnder_.end(), [&](const KeptUnder& k) {
        // An expired picture locks to null and so cannot match, even if a new object has taken its
        // address.
        return k.area == area && k.picture.lock().get() == &picture;
    });
    if (kept == keptUnder_.end()) {
        const PaintRegion under = tracker_->regionUnder(area, picture);
        drawArea(main, nullptr, area, &under, base, native, nativeScale);
        // A few fading pictures at a time; the oldest makes room.
        constexpr std::size_t MOST = 16;
        if (keptUnder_.size() >= MOST) keptUnder_.erase(keptUnder_.begin());
        keptUnder_.push_back({picture.weak_from_this(), area, {}});
        // Queued triangles have to reach the target before the copy is taken, or they would be
        // missing from it.
        flush();
        copyPixels(area, keptUnder_.back().pixels);
    } else {
        putPixels(area, kept->pixels);
    }
    const PaintRegion from = tracker_->regionFrom(area, picture);
    // No background this time: filling it would wipe out the pixels just restored.
    drawArea(main, overlay, area, &from, base, native, nativeScale, false);
}

void Renderer::drawArea(Stage& main, Stage* overlay, const Rect& area, const PaintRegion* region,
                        const Matrix& base, const Matrix& native, double nativeScale, bool background) {
    // Only borrowed: paintRegion() hands it out while the stages render, and it is reset before
    // returning because callers pass a local.
    region_ = region;
    clips_.clear();
    pushClipRect(area);
    // The black fill is needed only where the rectangle reaches outside the viewport; one wholly
    // within the game area skips it.
    const bool covered = viewport_.x <= area.x && viewport_.y <= area.y &&
                         viewport_.right() >= area.right() && viewport_.bottom() >= area.bottom();
    if (background && !covered) fillOpaque(area, 0x000000);  // letterbox bars
    if (background) fillOpaque(viewport_.intersection(area), main.color());

    pixelScale_ = viewportScale_;
    if (!region || !region->skipMain) {
        pushClipRect(viewport_);
        main.render(*this, base, 1);
        popClipRect();
    }
    if (overlay) {
        pixelScale_ = nativeScale;
        overlay->render(*this, native, 1);
        pixelScale_ = viewportScale_;
    }
    popClipRect();
    region_ = nullptr;
}

void Renderer::drawTriangles(const Vertex* vertices, std::size_t vertexCount, const int* indices,
                             std::size_t indexCount, const Matrix& m, double alpha, const Texture* texture) {
    if (vertexCount == 0 || alpha <= 0 || clipEmpty_) return;
    if (texture && (texture->data()->width() <= 0 || texture->data()->height() <= 0)) return;
    auto& out = scratch_;
    out.resize(vertexCount);
    const double a = std::min(alpha, 1.0);
    // Coordinates that already span the whole image are passed on as they are; a texture showing
    // part of a larger image needs them mapped into it.
    const bool fullRegion = texture && texture->pixelRegion().x == 0 && texture->pixelRegion().y == 0 &&
                            texture->pixelWidth() == texture->data()->width() &&
                            texture->pixelHeight() == texture->data()->height();
    // SDL draws a textured pair of triangles that forms an upright rectangle as a plain copy, which
    // loses a quarter turn of the texture coordinates; a thousandth of a pixel keeps it geometry.
    const bool quarterTurn = texture && std::abs(m.a) < 1e-9 && std::abs(m.d) < 1e-9;
    for (std::size_t i = 0; i < vertexCount; ++i) {
        const Vertex& v = vertices[i];
        Vertex& o = out[i];
        // Only odd vertices are nudged, since shifting them all alike would leave the rectangle
        // upright.
        o.x = float(m.a * v.x + m.c * v.y + m.tx + (quarterTurn && (i & 1) ? 1e-3 : 0));
        o.y = float(m.b * v.x + m.d * v.y + m.ty);
        o.r = v.r, o.g = v.g, o.b = v.b;
        // Adding 0.5 rounds to nearest: 255 at alpha 0.5 becomes 128. With `a` capped at 1 the
        // largest sum is 255.5, which still truncates to 255.
        o.a = std::uint8_t(v.a * a + 0.5);
        if (texture && !fullRegion) {
            o.u = texture->imageU(v.u);
            o.v = texture->imageV(v.v);
        } else {
            o.u = v.u;
            o.v = v.v;
        }
    }
    ++drawCalls_;
    drawPrepared(out.data(), vertexCount, indices, indexCount, texture);
}

// Each clip is cut down to the one below it, so a nested clip cannot widen its parent. Every push
// needs its own pop.
void Renderer::pushClipRect(const Rect& targetRect) {
    Rect r = targetRect;
    if (!clips_.empty()) r = r.intersection(clips_.back());
    clips_.push_back(r);
    applyClip();
}

void Renderer::popClipRect() {
    if (!clips_.empty()) clips_.pop_back();
    applyClip();
}

// Leaves the four outputs untouched when it returns false.
bool Renderer::currentClip(int& left, int& top, int& right, int& bottom) const {
    if (clips_.empty()) return false;
    const Rect& r = clips_.back();
    left = int(std::lround(r.x));
    top = int(std::lround(r.y));
    right = int(std::lround(r.right()));
    bottom = int(std::lround(r.bottom()));
    return true;
}

void Renderer::applyClip() {
    if (clips_.empty()) {
        clipEmpty_ = false;
        setClip(false, 0, 0, 0, 0);
        return;
    }
    const Rect& r = clips_.back();
    const int l = int(std::lround(r.x)), t = int(std::lround(r.y));
    // The edges are rounded, not the width, so rectangles that share an edge meet without a gap or
    // overlap. From 10.4 to 20.7 gives 10 to 21, and a neighbour starting at 20.7 begins at 21.
    const int w = int(std::lround(r.right())) - l, h = int(std::lround(r.bottom())) - t;
    clipEmpty_ = w <= 0 || h <= 0;
    // The target keeps its former limits here; clipEmpty_ is what makes drawTriangles() drop its
    // batches until the clip changes.
    if (clipEmpty_) return;
    setClip(true, l, t, w, h);
}

}  // namespace engine
