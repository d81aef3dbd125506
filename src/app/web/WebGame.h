#pragma once
#include <memory>
#include <vector>

#include "app/GameHost.h"
#include "engine/platform/PointerInput.h"

namespace engine {
class WebGLRenderer;
class WebPlatform;
class WebStoreMirror;
}  // namespace engine

namespace tallyhaven::app {

// The game in the browser: the page's device, WebGL renderer, Web Audio and the store kept in
// localStorage, handed to the game host, and the frame loop on the browser's animation frames. A
// frame draws only when something on either layer changed, or the canvas was resized or lost.
class WebGame {
  public:
    WebGame();
    ~WebGame();
    WebGame(const WebGame&) = delete;
    WebGame& operator=(const WebGame&) = delete;

    // One animation frame of the browser.
    void frame();
    // Another tab takes the game over: the orderly end, which saves; nothing may follow it.
    void leave();

  private:
    // Made before the game, which reads the store as it starts, and gone after it.
    std::unique_ptr<engine::WebStoreMirror> store_;
    // What the game is made on, until the first frame makes it.
    std::unique_ptr<HostBackend> unbuilt_;
    std::unique_ptr<GameHost> host_;
    // What the backend is, for what only the page does; the host owns them.
    engine::WebPlatform* platform_ = nullptr;
    engine::WebGLRenderer* renderer_ = nullptr;
    std::vector<engine::PointerInput> pointers_;
    double lastFrameTime_ = 0;
    // The last frame left a drawing it had to make to this one.
    bool redrawOwed_ = false;
};

}  // namespace tallyhaven::app
