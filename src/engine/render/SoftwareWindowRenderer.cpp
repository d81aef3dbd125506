#include "engine/render/SoftwareWindowRenderer.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {

namespace {

// Four bytes a pixel with red, green and blue in the same places (the window's X8R8G8B8 and our
// A8R8G8B8): rows go across as they are, with no conversion of each pixel.
bool sameLayout(const SDL_Surface* a, const SDL_Surface* b) {
    const SDL_PixelFormat &fa = *a->format, &fb = *b->format;
    return fa.BytesPerPixel == 4 && fb.BytesPerPixel == 4 && fa.Rmask == fb.Rmask && fa.Gmask == fb.Gmask &&
           fa.Bmask == fb.Bmask;
}

std::uint8_t* at(SDL_Surface* s, int x, int y) {
    return static_cast<std::uint8_t*>(s->pixels) + std::size_t(y) * s->pitch + std::size_t(x) * 4;
}

// The picture drawn into: the memory shared with the display server, or a surface of its own.
SDL_Surface* pictureOver(const X11ShmPresenter* shared, int width, int height) {
    if (width <= 0 || height <= 0) throw std::invalid_argument("A window's picture needs a size above zero");
    SDL_Surface* s = shared ? SDL_CreateRGBSurfaceWithFormatFrom(shared->pixels(), width, height, 32,
                                                                 shared->pitch(), SDL_PIXELFORMAT_ARGB8888)
                            : SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) throw std::runtime_error(std::string("Cannot make a window's picture: ") + SDL_GetError());
    return s;
}

bool onX11(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    return SDL_GetWindowWMInfo(window, &info) == SDL_TRUE && info.subsystem == SDL_SYSWM_X11;
}

}  // namespace

SoftwareWindowRenderer::SoftwareWindowRenderer(SDL_Window* window, int width, int height)
    : SharedWindowPicture{X11ShmPresenter::open(window, width, height)},
      OffscreenRenderer(pictureOver(shared.get(), width, height), width, height),
      window_(window) {}

bool SoftwareWindowRenderer::canDrawInto(SDL_Window* window) {
    // The window's own pixels in memory, sent to the display server as they are: SDL would
    // otherwise put them in a texture of its GL renderer and draw the whole window each time.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // On X11 SDL's window surface is only made when the picture cannot be shared, and SDL shows
    // a window surface on X11 whether or not it can share memory with the server.
    return onX11(window) || SDL_GetWindowSurface(window) != nullptr;
}

void SoftwareWindowRenderer::beginFrame() {
    // The server may still be reading the last picture shown: it must not see this one half-drawn.
    if (shared) shared->waitUntilRead();
    OffscreenRenderer::beginFrame();
}

void SoftwareWindowRenderer::waitUntilShown() {
    if (shared) shared->waitUntilRead();
}

bool SoftwareWindowRenderer::outputMatches() const {
    int w = 0, h = 0;
    SDL_GetWindowSizeInPixels(window_, &w, &h);
    return w == width() && h == height();
}

void SoftwareWindowRenderer::present() {
    const FrameDamage& damage = lastDamage();
    if (damage.empty()) return;
    if (!shared) return presentThroughSdl();
    flush();
    // The picture moved and drew its pixels in place: the moved areas and the drawn rectangles go
    // across as they are.
    areas_.clear();
    const auto add = [&](const Rect& r) {
        const int l = std::max(0, int(r.x)), t = std::max(0, int(r.y));
        const int right = std::min(width(), int(r.right())), bottom = std::min(height(), int(r.bottom()));
        if (l < right && t < bottom) areas_.push_back({l, t, right - l, bottom - t});
    };
    if (damage.full) {
        add(Rect{0, 0, double(width()), double(height())});
    } else {
        for (const PixelMove& m : damage.moves) add(m.area);
        for (const Rect& r : damage.rects) add(r);
    }
    shared->show(areas_);
}

void SoftwareWindowRenderer::presentThroughSdl() {
    const FrameDamage& damage = lastDamage();
    SDL_Surface* out = SDL_GetWindowSurface(window_);
    if (!out) return;
    flush();
    SDL_Surface* in = surface();
    SDL_SetSurfaceBlendMode(in, SDL_BLENDMODE_NONE);
    const SDL_Rect bounds{0, 0, std::min(width(), out->w), std::min(height(), out->h)};
    auto clipped = [&](const Rect& r) {
        const SDL_Rect whole{int(r.x), int(r.y), int(r.width), int(r.height)};
        SDL_Rect c{};
        return SDL_IntersectRect(&whole, &bounds, &c) ? c : SDL_Rect{};
    };
    std::vector<SDL_Rect> copies, shown;
    const bool direct = sameLayout(in, out);
    if (direct && SDL_MUSTLOCK(out)) SDL_LockSurface(out);
    if (damage.full) {
        copies.push_back(bounds);
    } else {
        for (const PixelMove& m : damage.moves) {
            const SDL_Rect r = clipped(m.area);
            if (r.w <= 0 || r.h <= 0) continue;
            shown.push_back(r);
            // The window holds the last frame: its pixels move as the picture's did, and only
            // what was drawn again goes across.
            const int top = std::max(r.y, m.dy), bottom = std::min(r.y + r.h, bounds.h + m.dy);
            if (!direct || top >= bottom) {
                copies.push_back(r);
                continue;
            }
            for (int i = 0; i < bottom - top; ++i) {
                const int y = m.dy > 0 ? bottom - 1 - i : top + i;
                std::memcpy(at(out, r.x, y), at(out, r.x, y - m.dy), std::size_t(r.w) * 4);
            }
        }
        for (const Rect& r : damage.rects) copies.push_back(clipped(r));
    }
    for (const SDL_Rect& r : copies) {
        if (r.w <= 0 || r.h <= 0) continue;
        shown.push_back(r);
        if (direct) {
            for (int y = r.y; y < r.y + r.h; ++y)
                std::memcpy(at(out, r.x, y), at(in, r.x, y), std::size_t(r.w) * 4);
        } else {
            SDL_Rect to = r, from = r;
            SDL_BlitSurface(in, &from, out, &to);
        }
    }
    if (direct && SDL_MUSTLOCK(out)) SDL_UnlockSurface(out);
    if (!shown.empty()) SDL_UpdateWindowSurfaceRects(window_, shown.data(), int(shown.size()));
}

}  // namespace engine
