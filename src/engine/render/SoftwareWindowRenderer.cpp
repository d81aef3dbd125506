#include "engine/render/SoftwareWindowRenderer.h"

#include <SDL.h>

#include <vector>

namespace engine {

SoftwareWindowRenderer::SoftwareWindowRenderer(SDL_Window* window, int width, int height)
    : OffscreenRenderer(width, height), window_(window) {}

bool SoftwareWindowRenderer::canDrawInto(SDL_Window* window) {
    // The window's own pixels in memory, sent to the display server as they are: SDL would
    // otherwise put them in a texture of its GL renderer and draw the whole window each time.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    return SDL_GetWindowSurface(window) != nullptr;
}

bool SoftwareWindowRenderer::outputMatches() const {
    int w = 0, h = 0;
    SDL_GetWindowSizeInPixels(window_, &w, &h);
    return w == width() && h == height();
}

void SoftwareWindowRenderer::present() {
    const FrameDamage& damage = lastDamage();
    if (damage.empty()) return;
    SDL_Surface* out = SDL_GetWindowSurface(window_);
    if (!out) return;
    flush();
    SDL_SetSurfaceBlendMode(surface(), SDL_BLENDMODE_NONE);
    std::vector<SDL_Rect> rects;
    if (damage.full) {
        rects.push_back({0, 0, width(), height()});
    } else {
        for (const Rect& r : damage.rects) rects.push_back({int(r.x), int(r.y), int(r.width), int(r.height)});
        // Moved pixels are new to the window as well.
        for (const PixelMove& m : damage.moves)
            rects.push_back({int(m.area.x), int(m.area.y), int(m.area.width), int(m.area.height)});
    }
    for (SDL_Rect r : rects) {
        SDL_Rect to = r;
        SDL_BlitSurface(surface(), &r, out, &to);
    }
    SDL_UpdateWindowSurfaceRects(window_, rects.data(), int(rects.size()));
}

}  // namespace engine
