/*
 * Draws frames into a window-sized target texture that keeps its pixels, then copies that texture
 * to the window. beginFrame() must run before drawing: it fits the texture to the current output
 * size and makes it the render target. present() switches back to the window, copies and shows,
 * unless the frame's damage is empty. If no texture can be made, drawing goes straight to the
 * window and each frame is invalidated whole.
 */
#include "engine/render/WindowRenderer.h"

#include <SDL.h>

#include <stdexcept>
#include <string>

namespace engine {

namespace {

SDL_Renderer* makeRenderer(SDL_Window* window) {
    if (!window) throw std::invalid_argument("A window renderer needs a window");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    SDL_Renderer* r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!r) r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!r) throw std::runtime_error(std::string("Cannot make a renderer for the window: ") + SDL_GetError());
    return r;
}

}  // namespace

WindowRenderer::WindowRenderer(SDL_Window* window) : SdlRenderer(makeRenderer(window)) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(sdlRenderer(), &info) == 0)
        accelerated_ = (info.flags & SDL_RENDERER_ACCELERATED) != 0;
    // The prefix test accepts "opengl" and also names such as "opengles2"; other backends leave
    // softwareGl_ false.
    if (accelerated_ && info.name && std::string(info.name).rfind("opengl", 0) == 0) {
        // The renderer's context is current: ask the driver what it runs on.
        using GetString = const unsigned char* (*)(unsigned int);
        constexpr unsigned int GL_RENDERER = 0x1F01;
        if (auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"))) {
            const unsigned char* name = get(GL_RENDERER);
            const std::string n = name ? reinterpret_cast<const char*>(name) : "";
            softwareGl_ =
                n.find("llvmpipe") != std::string::npos || n.find("softpipe") != std::string::npos ||
                n.find("Software Rasterizer") != std::string::npos || n.find("swrast") != std::string::npos;
        }
    }
}

WindowRenderer::~WindowRenderer() {
    // Textures go before the renderer, since SDL_DestroyRenderer frees those still attached and
    // later destroys would use dead handles.
    dropTarget();
    releaseTextures();
    SDL_DestroyRenderer(sdlRenderer());
}

void WindowRenderer::dropTarget() {
    if (!target_) return;
    SDL_SetRenderTarget(sdlRenderer(), nullptr);
    SDL_DestroyTexture(target_);
    target_ = nullptr;
}

void WindowRenderer::handleDeviceReset() {
    // The texture's picture (and, after a lost device, the texture itself) is gone.
    dropTarget();
    // A failed creation is not retried, even after a resize, until this flag is cleared here.
    targetFailed_ = false;
    SdlRenderer::handleDeviceReset();
}

void WindowRenderer::beginFrame() {
    SDL_Renderer* r = sdlRenderer();
    // With a texture as target, SDL reports that texture's size, so a resized window would go
    // unnoticed.
    SDL_SetRenderTarget(r, nullptr);
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(r, &w, &h);
    if (target_ && (w != targetWidth_ || h != targetHeight_)) dropTarget();
    if (!target_ && !targetFailed_ && w > 0 && h > 0) {
        target_ = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
        // Without one the window is drawn whole every frame, as before.
        targetFailed_ = target_ == nullptr;
        if (target_) SDL_SetTextureBlendMode(target_, SDL_BLENDMODE_NONE);
        targetWidth_ = w;
        targetHeight_ = h;
        // A new texture's pixels are undefined, so nothing from the previous picture may be
        // reused.
        invalidatePicture();
    }
    if (target_)
        SDL_SetRenderTarget(r, target_);
    else
        invalidatePicture();
}

void WindowRenderer::present() {
    // Nothing changed: the window still shows the last picture.
    if (lastDamage().empty()) return;
    SDL_Renderer* r = sdlRenderer();
    if (target_) {
        SDL_SetRenderTarget(r, nullptr);
        SDL_RenderSetClipRect(r, nullptr);
        // The whole texture is copied even for small damage, because SDL does not promise that the
        // back buffer survives a present.
        SDL_RenderCopy(r, target_, nullptr, nullptr);
    }
    SDL_RenderPresent(r);
}

}  // namespace engine
