/*
 * Draws prepared triangles, fills and outlines through an SDL_Renderer, keeping an SDL texture for
 * each picture it has drawn. drawPrepared() first offers the triangles to drawDirect(); if
 * refused, textureFor() finds, refreshes or makes the upload and SDL draws with it. endOfFrame()
 * now and then drops uploads whose picture is gone. The uploads belong to the SDL renderer, so
 * they must be released before it is destroyed.
 */
#include "engine/render/SdlRenderer.h"

#include <SDL.h>

#include <cstddef>
#include <unordered_map>

#include "engine/display/Texture.h"

namespace engine {

// drawPrepared() hands our vertices to SDL by a cast, without converting them, so size and field
// offsets must agree.
static_assert(sizeof(Vertex) == sizeof(SDL_Vertex));
static_assert(offsetof(Vertex, r) == offsetof(SDL_Vertex, color));
static_assert(offsetof(Vertex, u) == offsetof(SDL_Vertex, tex_coord));

struct SdlRenderer::Impl {
    struct Upload {
        // Weak, so that the cache does not keep a picture alive, and can tell when its address may
        // belong to another.
        std::weak_ptr<TextureData> owner;
        SDL_Texture* texture = nullptr;
        std::uint64_t version = 0;
        int width = 0, height = 0;
        bool premultiplied = false;  // uploaded as drawn (a render texture's surface), not straight
    };
    std::unordered_map<const TextureData*, Upload> uploads;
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

    // The texture returned stays owned by the cache. Null means an empty picture or one SDL could
    // not make a texture for; its entry remains in the map all the same.
    SDL_Texture* textureFor(SDL_Renderer* r, const Texture& t) {
        const auto& data = t.data();
        auto& up = uploads[data.get()];
        // A new entry has an empty owner, which also counts as expired; only a texture beside it
        // marks a leftover.
        if (up.owner.expired() && up.texture) {
            // A new image at the address of one that is gone.
            SDL_DestroyTexture(up.texture);
            up = Upload{};
        }
        up.owner = data;
        // A drawn picture goes up as it is, premultiplied, where the renderer blends that way (a
        // GPU's does; SDL's software one takes straight bytes, made from it).
        const bool drawn = data->drawnPixels() && premultipliedWorks;
        if (up.texture && up.version == data->version() && up.premultiplied == drawn) return up.texture;
        // A texture keeps its size and format for life, so a change of either needs a new one;
        // changed pixels alone are written into the old one.
        if (up.texture &&
            (up.width != data->width() || up.height != data->height() || up.premultiplied != drawn)) {
            SDL_DestroyTexture(up.texture);
            up.texture = nullptr;
        }
        if (data->width() <= 0 || data->height() <= 0) return nullptr;
        if (!up.texture) {
            up.premultiplied =
                drawn && makeTexture(r, up, *data, SDL_PIXELFORMAT_ARGB8888, premultipliedBlend());
            // One refusal turns premultiplied uploads off for this whole renderer. The second call
            // then sees drawn as false, so it cannot recurse again.
            if (drawn && !up.premultiplied) {
                premultipliedWorks = false;
                return textureFor(r, t);
            }
            if (!up.texture && !makeTexture(r, up, *data, SDL_PIXELFORMAT_RGBA32, SDL_BLENDMODE_BLEND))
                return nullptr;
        }
        if (up.premultiplied)
            SDL_UpdateTexture(up.texture, nullptr, data->drawnPixels(), data->drawnPitch() * 4);
        else
            SDL_UpdateTexture(up.texture, nullptr, data->pixels().data(), data->width() * 4);
        up.version = data->version();
        return up.texture;
    }

    bool premultipliedWorks = true;

    // Result = source + target * (1 - source alpha), for colour and alpha alike. Half-opaque
    // white, stored as 128, over 100 gives 128 + 100 * 127 / 255, about 178; the usual blend would
    // multiply the 128 by alpha a second time.
    static SDL_BlendMode premultipliedBlend() {
        return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                                          SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
                                          SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
    }

    // A texture of the picture's size in that format and blend; false (and none) when the
    // renderer cannot make or blend it.
    static bool makeTexture(SDL_Renderer* r, Upload& up, const TextureData& data, Uint32 format,
                            SDL_BlendMode blend) {
        up.texture = SDL_CreateTexture(r, format, SDL_TEXTUREACCESS_STATIC, data.width(), data.height());
        if (!up.texture) return false;
        if (SDL_SetTextureBlendMode(up.texture, blend) != 0) {
            SDL_DestroyTexture(up.texture);
            up.texture = nullptr;
            return false;
        }
        SDL_SetTextureScaleMode(up.texture, SDL_ScaleModeLinear);
        up.width = data.width();
        up.height = data.height();
        return true;
    }
};

SdlRenderer::SdlRenderer(SDL_Renderer* renderer) : renderer_(renderer), impl_(std::make_unique<Impl>()) {
    // Blending is the resting state: fillOpaque() and clearArea() switch it off and must put it
    // back.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

// A derived class's destructor has already run by now, so one that destroys the SDL renderer has
// to release the textures itself first; this call then finds an empty cache.
SdlRenderer::~SdlRenderer() {
    releaseTextures();
}

void SdlRenderer::releaseTextures() {
    if (impl_) impl_->releaseAll();
}

void SdlRenderer::targetSize(int& width, int& height) const {
    width = height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
}

void SdlRenderer::handleDeviceReset() {
    impl_->releaseAll();
    Renderer::handleDeviceReset();
}

int SdlRenderer::numUploadedTextures() const {
    return static_cast<int>(impl_->uploads.size());
}

// Adding 0.5 rounds to nearest: white at alpha 0.5 becomes 128 in all four channels.
void SdlRenderer::clearPixels(std::uint32_t color, double a) {
    // Blended pixels of a transparent target hold colour already multiplied by alpha.
    SDL_SetRenderDrawColor(renderer_, Uint8(((color >> 16) & 0xFF) * a + 0.5),
                           Uint8(((color >> 8) & 0xFF) * a + 0.5), Uint8((color & 0xFF) * a + 0.5),
                           Uint8(a * 255 + 0.5));
    SDL_RenderClear(renderer_);
}

void SdlRenderer::fillOpaque(const Rect& area, std::uint32_t c) {
    SDL_SetRenderDrawColor(renderer_, (c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF, 255);
    const SDL_FRect r{float(area.x), float(area.y), float(area.width), float(area.height)};
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);  // opaque: nothing to blend with
    SDL_RenderFillRectF(renderer_, &r);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

// The clip is lifted so that the whole area is cleared, and blending is off because a fill with
// alpha 0 would otherwise change nothing. Afterwards the current clip returns, its edges turned
// into a size: left 10 and right 50 give a width of 40.
void SdlRenderer::clearArea(const Rect& area) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    const SDL_Rect r{int(area.x), int(area.y), int(area.width), int(area.height)};
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_RenderFillRect(renderer_, &r);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    int l, t, rr, b;
    if (currentClip(l, t, rr, b)) {
        const SDL_Rect clip{l, t, rr - l, b - t};
        SDL_RenderSetClipRect(renderer_, &clip);
    }
}

void SdlRenderer::outlineRect(const Rect& r, std::uint32_t c) {
    SDL_SetRenderDrawColor(renderer_, (c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF, 0xFF);
    const SDL_Rect sr{int(r.x), int(r.y), int(r.width), int(r.height)};
    SDL_RenderDrawRect(renderer_, &sr);
}

void SdlRenderer::flush() {
    SDL_RenderFlush(renderer_);
}

// Sweeps every 120 frames, or sooner when uploads grow by more than 64: with 10 left at the last
// sweep, the 75th entry sets it off.
void SdlRenderer::endOfFrame() {
    if (++impl_->framesSinceSweep >= 120 || impl_->uploads.size() > impl_->uploadsAtSweep + 64)
        impl_->sweep();
}

void SdlRenderer::drawPrepared(const Vertex* vertices, std::size_t vertexCount, const int* indices,
                               std::size_t indexCount, const Texture* texture) {
    if (drawDirect(vertices, vertexCount, indices, indexCount, texture)) return;
    SDL_Texture* tex = texture ? impl_->textureFor(renderer_, *texture) : nullptr;
    // Without its texture the shape would appear as plain coloured triangles, so it is skipped.
    if (texture && !tex) return;
    if (texture && impl_->uploads[texture->data().get()].premultiplied) {
        // A premultiplied picture takes its opacity on every channel.
        premultipliedVertices_.assign(vertices, vertices + vertexCount);
        for (Vertex& v : premultipliedVertices_) {
            // The blend takes source colour whole, so opacity must already be in it. Adding 127
            // rounds: red 200 at alpha 128 gives (25600 + 127) / 255 = 100. Alpha itself stays as
            // it was.
            v.r = std::uint8_t((v.r * v.a + 127) / 255);
            v.g = std::uint8_t((v.g * v.a + 127) / 255);
            v.b = std::uint8_t((v.b * v.a + 127) / 255);
        }
        vertices = premultipliedVertices_.data();
    }
    // Without indices SDL takes the vertices in order, three to a triangle.
    SDL_RenderGeometry(renderer_, tex, reinterpret_cast<const SDL_Vertex*>(vertices), int(vertexCount),
                       indices, indices ? int(indexCount) : 0);
}

void SdlRenderer::setClip(bool limited, int left, int top, int width, int height) {
    if (!limited) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    const SDL_Rect sr{left, top, width, height};
    SDL_RenderSetClipRect(renderer_, &sr);
}

}  // namespace engine
