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
}

WindowRenderer::~WindowRenderer() {
    releaseTextures();
    SDL_DestroyRenderer(sdlRenderer());
}

void WindowRenderer::present() {
    SDL_RenderPresent(sdlRenderer());
}

}  // namespace engine
