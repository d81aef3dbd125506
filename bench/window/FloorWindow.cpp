// The floor a window's frame cost is measured against: the least a program can do with a window of
// the same size. `poll` only handles events once a frame; `rect` also draws the same small
// rectangle every frame and shows it (through the window surface, as the game's software window
// does, or through SDL's renderer with `--renderer`); `present` times the first present only.
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

namespace {

double msSince(std::chrono::steady_clock::time_point from) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - from).count();
}

}  // namespace

int main(int argc, char** argv) {
    const auto started = std::chrono::steady_clock::now();
    std::string mode = "poll";
    int width = 1280, height = 720;
    double seconds = 20;
    bool useRenderer = false;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--size") && i + 1 < argc)
            std::sscanf(argv[++i], "%dx%d", &width, &height);
        else if (!std::strcmp(argv[i], "--seconds") && i + 1 < argc)
            seconds = std::atof(argv[++i]);
        else if (!std::strcmp(argv[i], "--renderer"))
            useRenderer = true;
        else
            mode = argv[i];
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return 1;
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Window* window = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                          height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) return 1;
    SDL_Renderer* renderer =
        useRenderer ? SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC) : nullptr;
    SDL_Surface* surface = renderer ? nullptr : SDL_GetWindowSurface(window);
    auto show = [&](const SDL_Rect& r) {
        if (renderer) {
            SDL_SetRenderDrawColor(renderer, 40, 160, 60, 255);
            SDL_RenderFillRect(renderer, &r);
            SDL_RenderPresent(renderer);
        } else if (surface) {
            SDL_FillRect(surface, &r, SDL_MapRGB(surface->format, 40, 160, 60));
            SDL_UpdateWindowSurfaceRects(window, &r, 1);
        }
    };
    const SDL_Rect whole{0, 0, width, height};
    show(whole);
    if (mode == "present") {
        std::printf("first present %.1f ms\n", msSince(started));
        SDL_Quit();
        return 0;
    }
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    const SDL_Rect small{width / 4, height / 4, 40, 12};
    for (int frame = 0; std::chrono::steady_clock::now() < until; ++frame) {
        const auto frameStart = std::chrono::steady_clock::now();
        SDL_Event e;
        bool quit = false;
        while (SDL_PollEvent(&e)) quit |= e.type == SDL_QUIT;
        if (quit) break;
        if (mode == "rect") show(small);
        if (!renderer) std::this_thread::sleep_until(frameStart + std::chrono::microseconds(16667));
    }
    if (renderer) SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
