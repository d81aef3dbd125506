#include "app/web/WebGame.h"

#include <emscripten.h>

#include "engine/audio/WebAudioEngine.h"
#include "engine/core/Clock.h"
#include "engine/display/WebPictures.h"
#include "engine/platform/Runtime.h"
#include "engine/platform/WebPlatform.h"
#include "engine/render/WebGLContext.h"
#include "engine/render/WebGLRenderer.h"
#include "engine/storage/WebStoreMirror.h"
#include "game/GameDisplay.h"

namespace tallyhaven::app {

namespace {

// clang-format off
// The page keeps the time each drawn frame took (the game's work and the drawing, by the page's
// own clock) for its figures, and marks the first frame of the game screen.
EM_JS(void, web_frame_drawn, (double ms, int gameScreen), {
    const f = Module.frames = Module.frames || { times: [], firstGameFrame: 0 };
    f.times.push(ms);
    if (f.times.length > 4000) f.times.splice(0, f.times.length - 4000);
    if (gameScreen && !f.firstGameFrame) {
        f.firstGameFrame = performance.now();
        if (Module.onGameFrame) Module.onGameFrame();
    }
});

EM_JS(double, web_now, (), { return performance.now(); });
// clang-format on

// The time a frame gives to putting in pictures that came (the copy into the game's memory).
constexpr double PICTURE_BUDGET_MS = 4;
// Work of a frame after which it leaves its drawing to the next one.
constexpr double LONG_WORK_MS = 30;

}  // namespace

WebGame::WebGame() {
    HostBackend backend;
    backend.clock = std::make_unique<engine::SystemClock>();
    auto platform = std::make_unique<engine::WebPlatform>("#canvas");
    platform_ = platform.get();
    backend.platform = std::move(platform);
    auto renderer = std::make_unique<engine::WebGLRenderer>();
    renderer_ = renderer.get();
    // The canvas keeps its picture between frames: a frame draws only what changed.
    backend.renderer = std::move(renderer);
    backend.audio = std::make_unique<engine::WebAudioEngine>();
    backend.dataDir = "/store";
    backend.assetDir = "/assets";
    backend.seed = static_cast<std::uint64_t>(backend.clock->now());
    backend.adLook.headline = "Tallyhaven";
    backend.adLook.tagline = "Our house ad. Tap the cross to get back to your businesses.";
    // The store's folder holds what localStorage holds before the game reads it.
    store_ = std::make_unique<engine::WebStoreMirror>(backend.dataDir, GameDisplay::NAME_FOR_SAVE);
    lastFrameTime_ = backend.clock->now();
    host_ = std::make_unique<GameHost>(std::move(backend));
}

WebGame::~WebGame() = default;

void WebGame::frame() {
    const double started = web_now();
    pointers_.clear();
    const auto news = platform_->takeNews(pointers_);
    engine::WebGLContext& gl = engine::WebGLContext::current();
    if (news.contextLost) gl.lost();
    if (news.contextRestored) {
        gl.restored();
        renderer_->handleDeviceReset();
    }
    // A resized canvas has lost its picture.
    if (news.redraw) renderer_->invalidatePicture();
    engine::Runtime& runtime = host_->runtime();
    for (const auto& p : pointers_) runtime.enqueuePointer(p, *renderer_);
    // Escape closes the topmost card or panel, as the desktop window's does.
    for (int i = 0; i < news.backs; ++i) platform_->dispatchEventWith(engine::Platform::BACK);
    platform_->deliverClipboard();
    const double now = host_->clock().now();
    const double passed = now - lastFrameTime_;
    lastFrameTime_ = now;
    // Pictures the page has decoded meanwhile; one the game already tried to draw shows everywhere
    // only in a whole new picture.
    const bool picturesCame = engine::WebPictures::deliver(PICTURE_BUDGET_MS);
    if (picturesCame) renderer_->invalidatePicture();
    host_->step(passed);
    // A store put in from elsewhere: the game starts again on it, as if opened anew.
    host_->restartIfAsked();
    const bool forced = news.redraw || picturesCame || redrawOwed_;
    // A frame that worked long already (the game building its screens) draws at the next one, so
    // that the browser gets its turn between the two.
    if (web_now() - started > LONG_WORK_MS) {
        redrawOwed_ = forced;
        return;
    }
    redrawOwed_ = false;
    // The game's first frame counts once it shows every picture it draws.
    if (!gl.isLost() && host_->drawIfChanged(forced))
        web_frame_drawn(web_now() - started, host_->gameEntered() && engine::WebPictures::awaited() == 0);
}

void WebGame::leave() {
    platform_->dispatchEventWith(engine::Platform::EXITING);
}

}  // namespace tallyhaven::app
