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

void frame(void*) {
    try {
        game->frame();
    } catch (const std::exception& e) {
        emscripten_cancel_main_loop();
        web_fail(e.what());
    }
}

}  // namespace

int main() {
    if (!engine::WebGLContext::create("#canvas")) {
        web_fail("no-webgl");
        return 1;
    }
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
