#include "app/web/WebGame.h"

#include <emscripten.h>

#include "engine/ads/SimulatedAds.h"
#include "engine/audio/WebAudioEngine.h"
#include "engine/core/Clock.h"
#include "engine/core/Timer.h"
#include "engine/display/Stage.h"
#include "engine/platform/Runtime.h"
#include "engine/platform/WebPlatform.h"
#include "engine/render/WebGLContext.h"
#include "engine/render/WebGLRenderer.h"
#include "engine/storage/WebStoreMirror.h"
#include "game/BuildSettings.h"
#include "game/GameDisplay.h"
#include "game/Main.h"
#include "game/MainScene.h"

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

}  // namespace

WebGame::WebGame() {
    clock_ = std::make_unique<engine::SystemClock>();
    platform_ = std::make_unique<engine::WebPlatform>("#canvas");
    renderer_ = std::make_unique<engine::WebGLRenderer>();
    // The canvas keeps its picture between frames: a frame draws only what changed.
    renderer_->setDamageTracking(true);
    audio_ = std::make_unique<engine::WebAudioEngine>();
    scheduler_ = std::make_unique<engine::TimerScheduler>(*clock_);
    const std::filesystem::path dataDir = "/store";
    store_ = std::make_unique<engine::WebStoreMirror>(dataDir, GameDisplay::NAME_FOR_SAVE);
    const auto seed = static_cast<std::uint64_t>(clock_->now());
    runtime_ = std::make_unique<engine::Runtime>(
        engine::Runtime::Services{*platform_, *clock_, *scheduler_, *audio_, dataDir, "/assets", seed});
    engine::SimulatedAds::Look look{MainScene::BODY_FONT, "Tallyhaven",
                                    "Our house ad. Tap the cross to get back to your businesses."};
    auto ads = std::make_unique<engine::SimulatedAds>(*scheduler_, *runtime_->nativeStage(), look);
    ads->setInterstitialDelay(BuildSettings::INTERSTITIAL_DELAY_MS);
    ads_ = std::move(ads);
    runtime_->attachAds(*ads_);
    lastFrameTime_ = clock_->now();
    main_ = std::make_unique<Main>(*runtime_);
}

WebGame::~WebGame() {
    main_.reset();
    ads_.reset();
    runtime_.reset();
}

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
    for (const auto& p : pointers_) runtime_->enqueuePointer(p, *renderer_);
    platform_->deliverClipboard();
    const double now = clock_->now();
    const double passed = now - lastFrameTime_;
    lastFrameTime_ = now;
    audio_->update();
    runtime_->frame(passed);
    if (platform_->takeRestartRequest()) {
        // A store put in from elsewhere: the game starts again on it, as if opened anew, with no
        // orderly end (nothing more is saved). The old game lets go of everything first.
        main_.reset();
        main_ = std::make_unique<Main>(*runtime_);
        renderer_->invalidatePicture();
    }
    if (!gl.isLost()) draw(news.redraw, started);
}

void WebGame::leave() {
    platform_->dispatchEventWith(engine::Platform::EXITING);
}

void WebGame::draw(bool forced, double started) {
    const auto picture =
        std::make_tuple(runtime_->stage()->revision(), runtime_->nativeStage()->revision(),
                        runtime_->isStarted(), renderer_->outputWidth(), renderer_->outputHeight());
    if (!forced && picture == lastPicture_) return;
    lastPicture_ = picture;
    runtime_->render(*renderer_);
    web_frame_drawn(web_now() - started, main_->scene().getGameDisplay() != nullptr);
}

}  // namespace tallyhaven::app
