#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdio>
#include <exception>

#include "app/web/WebGame.h"
#include "engine/render/WebGLContext.h"

namespace {

tallyhaven::app::WebGame* game = nullptr;

// clang-format off
EM_JS(void, web_fail, (const char* message), {
    if (Module.showFailure) Module.showFailure(UTF8ToString(message));
});
// clang-format on

// The page handed the game to another tab before this one had started it.
// clang-format off
EM_JS(int, web_stepped_back, (), { return Module.steppedBack ? 1 : 0; });
// clang-format on

void frame(void*) {
    if (!game) return;
    try {
        game->frame();
    } catch (const std::exception& e) {
        emscripten_cancel_main_loop();
        web_fail(e.what());
    }
}

}  // namespace

// The page hands the game to another tab (tests/web and loader.js): the game saves and is gone,
// so this tab never saves over the one that plays now.
extern "C" EMSCRIPTEN_KEEPALIVE void tallyhaven_step_back() {
    if (!game) return;
    emscripten_cancel_main_loop();
    game->leave();
    delete game;
    game = nullptr;
}

int main() {
    if (!engine::WebGLContext::create("#canvas")) {
        web_fail("no-webgl");
        return 1;
    }
    if (web_stepped_back()) return 0;
    try {
        // The game lives as long as the page.
        game = new tallyhaven::app::WebGame();
    } catch (const std::exception& e) {
        web_fail(e.what());
        return 1;
    }
    emscripten_set_main_loop_arg(frame, nullptr, 0, false);
    return 0;
}
