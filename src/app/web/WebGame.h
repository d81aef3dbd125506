#pragma once
#include <cstdint>
#include <memory>
#include <tuple>
#include <vector>

#include "engine/platform/PointerInput.h"

namespace engine {
class AdsExtension;
class Clock;
class Runtime;
class TimerScheduler;
class WebAudioEngine;
class WebGLRenderer;
class WebPlatform;
class WebStoreMirror;
}  // namespace engine

namespace tallyhaven {
class Main;
}

namespace tallyhaven::app {

// The game in the browser: the page's device, WebGL renderer, Web Audio, the store kept in
// localStorage, the simulated ads, and the frame loop on the browser's animation frames. A frame
// draws only when something on either layer changed, or the canvas was resized or lost.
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
    void draw(bool forced, double started);
    std::unique_ptr<engine::Clock> clock_;
    std::unique_ptr<engine::WebPlatform> platform_;
    std::unique_ptr<engine::WebGLRenderer> renderer_;
    std::unique_ptr<engine::WebAudioEngine> audio_;
    std::unique_ptr<engine::TimerScheduler> scheduler_;
    std::unique_ptr<engine::WebStoreMirror> store_;
    std::unique_ptr<engine::Runtime> runtime_;
    std::unique_ptr<engine::AdsExtension> ads_;
    std::unique_ptr<Main> main_;
    std::vector<engine::PointerInput> pointers_;
    double lastFrameTime_ = 0;
    bool firstGameFrame_ = false;
    std::tuple<std::uint64_t, std::uint64_t, bool, int, int> lastPicture_{};
};

}  // namespace tallyhaven::app
