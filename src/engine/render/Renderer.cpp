#include "engine/render/Renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <unordered_map>
#include <vector>

#include "engine/display/Stage.h"
#include "engine/render/DamageTracker.h"
#include "engine/display/Texture.h"

namespace engine {

static_assert(sizeof(Vertex) == sizeof(SDL_Vertex));
static_assert(offsetof(Vertex, r) == offsetof(SDL_Vertex, color));
static_assert(offsetof(Vertex, u) == offsetof(SDL_Vertex, tex_coord));

struct Renderer::Impl {
    struct Upload {
        std::weak_ptr<TextureData> owner;
        SDL_Texture* texture = nullptr;
        std::uint64_t version = 0;
        int width = 0, height = 0;
    };
    std::unordered_map<const TextureData*, Upload> uploads;
    std::vector<SDL_Vertex> scratch;
    std::vector<Rect> clips;
    bool clipEmpty = false;
    int framesSinceSweep = 0;
    std::size_t uploadsAtSweep = 0;

    // Drops the uploads of textures that no longer exist.
    void sweep() {
        for (auto it = uploads.begin(); it != uploads.end();) {
            if (it->second.owner.expired()) {
                if (it->second.texture) SDL_DestroyTexture(it->second.texture);
                it = uploads.erase(it);
            } else {
                ++it;
            }
        }
        framesSinceSweep = 0;
        uploadsAtSweep = uploads.size();
    }

    void releaseAll() {
        for (auto& [key, up] : uploads)
            if (up.texture) SDL_DestroyTexture(up.texture);
        uploads.clear();
    }

    SDL_Texture* textureFor(SDL_Renderer* r, const Texture& t) {
        const auto& data = t.data();
        auto& up = uploads[data.get()];
        if (up.owner.expired() && up.texture) {
            // A new image at the address of one that is gone.
            SDL_DestroyTexture(up.texture);
            up = Upload{};
        }
        up.owner = data;
        if (up.texture && up.version == data->version()) return up.texture;
        if (up.texture && (up.width != data->width() || up.height != data->height())) {
            SDL_DestroyTexture(up.texture);
            up.texture = nullptr;
        }
        if (data->width() <= 0 || data->height() <= 0) return nullptr;
        if (!up.texture) {
            up.texture = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, data->width(),
                                           data->height());
            if (!up.texture) return nullptr;
            SDL_SetTextureBlendMode(up.texture, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(up.texture, SDL_ScaleModeLinear);
            up.width = data->width();
            up.height = data->height();
        }
        SDL_UpdateTexture(up.texture, nullptr, data->pixels().data(), data->width() * 4);
        up.version = data->version();
        return up.texture;
    }
};

Renderer::Renderer(SDL_Renderer* renderer) : renderer_(renderer), impl_(std::make_unique<Impl>()) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

Renderer::~Renderer() {
    releaseTextures();
}

void Renderer::releaseTextures() {
    if (impl_) impl_->releaseAll();
}

int Renderer::outputWidth() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return w;
}

int Renderer::outputHeight() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return h;
}

void Renderer::fitToOutput(double width, double height, Rect& area, double& scale) const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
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

Point Renderer::outputToStage(double px, double py) const {
    return {(px - viewport_.x) / viewportScale_, (py - viewport_.y) / viewportScale_};
}

Point Renderer::stageToOutput(double x, double y) const {
    return {viewport_.x + x * viewportScale_, viewport_.y + y * viewportScale_};
}

void Renderer::handleDeviceReset() {
    impl_->releaseAll();
    invalidatePicture();
}

void Renderer::setDamageTracking(bool on) {
    if (on == damageTracking()) return;
    tracker_ = on ? std::make_unique<DamageTracker>() : nullptr;
}

void Renderer::invalidatePicture() {
    if (tracker_) tracker_->invalidate();
}

int Renderer::numUploadedTextures() const {
    return static_cast<int>(impl_->uploads.size());
}

void Renderer::clearTarget(std::uint32_t color, double alpha) {
    impl_->clips.clear();
    impl_->clipEmpty = false;
    SDL_RenderSetClipRect(renderer_, nullptr);
    const double a = std::clamp(alpha, 0.0, 1.0);
    // Blended pixels of a transparent target hold colour already multiplied by alpha.
    SDL_SetRenderDrawColor(renderer_, Uint8(((color >> 16) & 0xFF) * a + 0.5),
                           Uint8(((color >> 8) & 0xFF) * a + 0.5), Uint8((color & 0xFF) * a + 0.5),
                           Uint8(a * 255 + 0.5));
    SDL_RenderClear(renderer_);
}

void Renderer::flush() {
    SDL_RenderFlush(renderer_);
}

void Renderer::render(Stage& main, Stage* overlay) {
    drawCalls_ = 0;
    beginFrame();
    fitViewport(main.stageWidth(), main.stageHeight());
    const Rect target{0, 0, double(outputWidth()), double(outputHeight())};
    Matrix base = Matrix::scaling(viewportScale_, viewportScale_);
    base.translate(viewport_.x, viewport_.y);
    Matrix native;
    if (overlay) {
        Rect area;
        double scale = 1;
        fitToOutput(overlay->stageWidth(), overlay->stageHeight(), area, scale);
        native = Matrix::scaling(scale, scale);
        native.translate(area.x, area.y);
    }
    if (tracker_) {
        lastDamage_ = tracker_->collect(main, base, viewport_, overlay, native, int(target.width), int(target.height));
    } else {
        lastDamage_ = FrameDamage{true, {}};
    }
    if (lastDamage_.full) {
        drawArea(main, overlay, target, nullptr);
        outlined_.clear();
    } else {
        // Last frame's outlines are drawn over, then this frame's are drawn.
        const std::vector<Rect> changed = lastDamage_.rects;
        lastDamage_.rects.insert(lastDamage_.rects.end(), outlined_.begin(), outlined_.end());
        for (const Rect& r : lastDamage_.rects) {
            const PaintRegion region = tracker_->regionFor(r);
            drawArea(main, overlay, r, &region);
        }
        outlined_.clear();
        if (showDamage_) {
            SDL_RenderSetClipRect(renderer_, nullptr);
            SDL_SetRenderDrawColor(renderer_, 0xFF, 0x20, 0x60, 0xFF);
            for (const Rect& r : changed) {
                const SDL_Rect sr{int(r.x), int(r.y), int(r.width), int(r.height)};
                SDL_RenderDrawRect(renderer_, &sr);
            }
            outlined_ = changed;
        }
    }
    if (++impl_->framesSinceSweep >= 120 || impl_->uploads.size() > impl_->uploadsAtSweep + 64)
        impl_->sweep();
    drawCallsLastFrame_ = drawCalls_;
}

void Renderer::drawArea(Stage& main, Stage* overlay, const Rect& area, const PaintRegion* region) {
    region_ = region;
    impl_->clips.clear();
    pushClipRect(area);
    const bool covered = viewport_.x <= area.x && viewport_.y <= area.y && viewport_.right() >= area.right() &&
                         viewport_.bottom() >= area.bottom();
    // Opaque fills: nothing to blend with.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    if (!covered) {
        // Letterbox bars.
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        const SDL_FRect all{float(area.x), float(area.y), float(area.width), float(area.height)};
        SDL_RenderFillRectF(renderer_, &all);
    }
    const std::uint32_t c = main.color();
    SDL_SetRenderDrawColor(renderer_, (c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF, 255);
    const SDL_FRect game{float(viewport_.x), float(viewport_.y), float(viewport_.width), float(viewport_.height)};
    SDL_RenderFillRectF(renderer_, &game);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);

    Matrix base = Matrix::scaling(viewportScale_, viewportScale_);
    base.translate(viewport_.x, viewport_.y);
    pixelScale_ = viewportScale_;
    if (!region || !region->skipMain) {
        pushClipRect(viewport_);
        main.render(*this, base, 1);
        popClipRect();
    }
    if (overlay) {
        Rect fitted;
        double scale = 1;
        fitToOutput(overlay->stageWidth(), overlay->stageHeight(), fitted, scale);
        Matrix native = Matrix::scaling(scale, scale);
        native.translate(fitted.x, fitted.y);
        pixelScale_ = scale;
        overlay->render(*this, native, 1);
        pixelScale_ = viewportScale_;
    }
    popClipRect();
    region_ = nullptr;
}

void Renderer::drawTriangles(const Vertex* vertices, std::size_t vertexCount, const int* indices,
                             std::size_t indexCount, const Matrix& m, double alpha, const Texture* texture) {
    if (vertexCount == 0 || alpha <= 0 || impl_->clipEmpty) return;
    if (texture && (texture->data()->width() <= 0 || texture->data()->height() <= 0)) return;
    auto& out = impl_->scratch;
    out.resize(vertexCount);
    const double a = std::min(alpha, 1.0);
    const bool fullRegion = texture && texture->pixelRegion().x == 0 && texture->pixelRegion().y == 0 &&
                            texture->pixelWidth() == texture->data()->width() &&
                            texture->pixelHeight() == texture->data()->height();
    // SDL draws a textured pair of triangles that forms an upright rectangle as a plain copy, which
    // loses a quarter turn of the texture coordinates; a thousandth of a pixel keeps it geometry.
    const bool quarterTurn = texture && std::abs(m.a) < 1e-9 && std::abs(m.d) < 1e-9;
    for (std::size_t i = 0; i < vertexCount; ++i) {
        const Vertex& v = vertices[i];
        SDL_Vertex& o = out[i];
        o.position.x = float(m.a * v.x + m.c * v.y + m.tx + (quarterTurn && (i & 1) ? 1e-3 : 0));
        o.position.y = float(m.b * v.x + m.d * v.y + m.ty);
        o.color = SDL_Color{v.r, v.g, v.b, Uint8(v.a * a + 0.5)};
        if (texture && !fullRegion) {
            o.tex_coord.x = texture->imageU(v.u);
            o.tex_coord.y = texture->imageV(v.v);
        } else {
            o.tex_coord.x = v.u;
            o.tex_coord.y = v.v;
        }
    }
    ++drawCalls_;
    if (drawDirect(reinterpret_cast<const Vertex*>(out.data()), vertexCount, indices, indexCount, texture))
        return;
    SDL_Texture* tex = texture ? impl_->textureFor(renderer_, *texture) : nullptr;
    if (texture && !tex) return;
    SDL_RenderGeometry(renderer_, tex, out.data(), int(vertexCount), indices, indices ? int(indexCount) : 0);
}

void Renderer::pushClipRect(const Rect& targetRect) {
    Rect r = targetRect;
    if (!impl_->clips.empty()) r = r.intersection(impl_->clips.back());
    impl_->clips.push_back(r);
    applyClip();
}

void Renderer::popClipRect() {
    if (!impl_->clips.empty()) impl_->clips.pop_back();
    applyClip();
}

bool Renderer::currentClip(int& left, int& top, int& right, int& bottom) const {
    if (impl_->clips.empty()) return false;
    const Rect& r = impl_->clips.back();
    left = int(std::lround(r.x));
    top = int(std::lround(r.y));
    right = int(std::lround(r.right()));
    bottom = int(std::lround(r.bottom()));
    return true;
}

void Renderer::applyClip() {
    if (impl_->clips.empty()) {
        impl_->clipEmpty = false;
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    const Rect& r = impl_->clips.back();
    const int l = int(std::lround(r.x)), t = int(std::lround(r.y));
    const int w = int(std::lround(r.right())) - l, h = int(std::lround(r.bottom())) - t;
    impl_->clipEmpty = w <= 0 || h <= 0;
    if (impl_->clipEmpty) return;
    const SDL_Rect sr{l, t, w, h};
    SDL_RenderSetClipRect(renderer_, &sr);
}

}  // namespace engine
