#include "app/Session.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "engine/ads/SimulatedAds.h"
#include "engine/audio/SdlAudioEngine.h"
#include "engine/audio/SilentAudioEngine.h"
#include "engine/core/Clock.h"
#include "engine/display/Stage.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/platform/Runtime.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/render/SoftwareWindowRenderer.h"
#include "engine/render/WindowRenderer.h"
#include "game/BuildSettings.h"
#include "game/GameDisplay.h"
#include "game/Main.h"
#include "game/MainScene.h"

namespace tallyhaven::app {

Session::Session(SessionConfig config) : config_(std::move(config)) {
    if (config_.clockStart)
        manualClock_ = std::make_unique<engine::ManualClock>(*config_.clockStart);
    else
        systemClock_ = std::make_unique<engine::SystemClock>();
    const engine::Clock& clock =
        manualClock_ ? static_cast<const engine::Clock&>(*manualClock_) : *systemClock_;

    if (config_.headless) {
        headlessPlatform_ = std::make_unique<engine::HeadlessPlatform>(config_.device);
        auto offscreen =
            std::make_unique<engine::OffscreenRenderer>(config_.device.width, config_.device.height);
        offscreen_ = offscreen.get();
        renderer_ = std::move(offscreen);
    } else {
        sdlPlatform_ = std::make_unique<engine::SdlPlatform>(config_.device, "Tallyhaven");
        auto window = std::make_unique<engine::WindowRenderer>(sdlPlatform_->window());
        const bool cpuOnly = window->isSoftwareGl();
        renderer_ = std::move(window);
        if (cpuOnly) useSoftwareWindow();
    }
    // Frames draw only what changed over the picture the target kept.
    renderer_->setDamageTracking(true);
    if (const char* show = std::getenv("TALLYHAVEN_SHOW_DAMAGE"); show && *show && std::string(show) != "0")
        renderer_->setShowDamage(true);
    if (config_.headless || config_.silentAudio)
        audio_ = std::make_unique<engine::SilentAudioEngine>(clock);
    else
        audio_ = std::make_unique<engine::SdlAudioEngine>(clock);

    scheduler_ = std::make_unique<engine::TimerScheduler>(clock);
    runtime_ = std::make_unique<engine::Runtime>(engine::Runtime::Services{
        platform(), clock, *scheduler_, *audio_, config_.dataDir, config_.assetDir, config_.seed});
    // The game hands the house ads their words in its language (GameDisplay::updateLang).
    engine::SimulatedAds::Look look{MainScene::BODY_FONT};
    auto ads = std::make_unique<engine::SimulatedAds>(*scheduler_, *runtime_->nativeStage(), look);
    ads->setInterstitialDelay(BuildSettings::INTERSTITIAL_DELAY_MS);
    ads_ = std::move(ads);
    runtime_->attachAds(*ads_);
    lastFrameTime_ = clock.now();
    main_ = std::make_unique<Main>(*runtime_);
}

Session::~Session() {
    // The game goes before the services it holds references to.
    main_.reset();
    ads_.reset();
    runtime_.reset();
}

engine::Platform& Session::platform() const {
    if (headlessPlatform_) return *headlessPlatform_;
    return *sdlPlatform_;
}

void Session::useSoftwareWindow() {
    // Drawing in memory and sending the display server only the changed rectangles beats a
    // rasteriser on the processor that copies the whole window for every frame.
    const bool showDamage = renderer_ && renderer_->showsDamage();
    renderer_.reset();
    softwareWindow_ = nullptr;
    const auto out = sdlPlatform_->outputSize();
    if (engine::SoftwareWindowRenderer::canDrawInto(sdlPlatform_->window()) && out.width > 0 &&
        out.height > 0) {
        auto soft =
            std::make_unique<engine::SoftwareWindowRenderer>(sdlPlatform_->window(), out.width, out.height);
        softwareWindow_ = soft.get();
        renderer_ = std::move(soft);
    } else {
        renderer_ = std::make_unique<engine::WindowRenderer>(sdlPlatform_->window());
    }
    renderer_->setDamageTracking(true);
    renderer_->setShowDamage(showDamage);
}

GameDisplay* Session::gameDisplay() const {
    return main_->scene().getGameDisplay();
}

void Session::frame() {
    if (ended_) return;
    bool redraw = false;
    if (sdlPlatform_) {
        std::vector<engine::PointerInput> pointers;
        const auto news = sdlPlatform_->pollEvents(pointers);
        if (news.deviceReset) renderer_->handleDeviceReset();
        // A window shown again, resized or toggled to full screen is drawn whole.
        if (news.exposed) renderer_->invalidatePicture();
        if (softwareWindow_ && !softwareWindow_->outputMatches()) useSoftwareWindow();
        redraw = news.exposed || news.deviceReset;
        for (const auto& p : pointers) runtime_->enqueuePointer(p, *renderer_);
        for (const auto& w : sdlPlatform_->takeWheels()) runtime_->scrollAt(w, *renderer_);
    }
    if (manualClock_) manualClock_->advance(frameMs());
    const double now = runtime_->clock().now();
    // A virtual frame lasts exactly one frame: the difference of two large clock readings would
    // wobble in its last digits and let a tween end a frame late.
    const double passed = manualClock_ ? frameMs() : now - lastFrameTime_;
    lastFrameTime_ = now;
    audio_->update();
    runtime_->frame(passed);
    drawnSinceFrame_ = false;
    if (sdlPlatform_) drawOrWait(redraw);
    if (config_.reportFirstFrameFrom && !firstFrameReported_) reportFirstFrame();
    if (platform().quitRequested())
        quit();
    else if (platform().takeRestartRequest())
        restartGame();
}

void Session::restartGame() {
    // The old game goes first: it lets go of its timers, tweens, sounds and listeners, and the
    // statics it set, before the new one sets its own.
    main_.reset();
    main_ = std::make_unique<Main>(*runtime_);
    ++gameStarts_;
}

void Session::frames(int n) {
    for (int i = 0; i < n && !ended_; ++i) frame();
}

void Session::runLive() {
    while (!ended_) frame();
}

void Session::runFor(double ms) {
    if (manualClock_) {
        // Whole frames; a wait shorter than a frame still runs one.
        const int n = std::max(1, static_cast<int>(std::ceil(ms / frameMs() - 1e-9)));
        frames(n);
        return;
    }
    const double until = runtime_->clock().now() + ms;
    while (!ended_ && runtime_->clock().now() < until) frame();
}

void Session::touch(Phase phase, double x, double y) {
    // A scripted finger lands on the screen as a real one does: what the native layer shows over
    // the game (an interstitial, say) takes it first.
    using P = engine::PointerInput::Phase;
    renderer_->fitViewport(runtime_->stage()->stageWidth(), runtime_->stage()->stageHeight());
    const engine::Point out = renderer_->stageToOutput(x, y);
    runtime_->enqueuePointer({0,
                              phase == Phase::Began   ? P::Began
                              : phase == Phase::Moved ? P::Moved
                                                      : P::Ended,
                              out.x, out.y},
                             *renderer_);
    frame();
}

void Session::drawFrame() {
    runtime_->render(*renderer_);
    drawnSinceFrame_ = true;
}

void Session::drawOrWait(bool forced) {
    const auto out = sdlPlatform_->outputSize();
    const auto picture = std::make_tuple(runtime_->stage()->revision(), runtime_->nativeStage()->revision(),
                                         runtime_->isStarted(), out.width, out.height);
    if (forced || picture != lastPicture_) {
        drawFrame();
        lastPicture_ = picture;
        // A window drawn in memory has no display refresh to wait on: the frame waits out its time.
        if (softwareWindow_) {
            const double spent = runtime_->clock().now() - lastFrameTime_;
            if (spent < frameMs())
                std::this_thread::sleep_for(
                    std::chrono::microseconds(static_cast<long>((frameMs() - spent) * 1000)));
            return;
        }
        // What changed lay under an opaque cover: nothing was drawn or presented to wait on.
        if (!renderer_->lastDamage().empty()) return;
    }
    std::this_thread::sleep_for(std::chrono::microseconds(static_cast<long>(frameMs() * 1000)));
}

void Session::reportFirstFrame() {
    if (!gameDisplay()) return;
    if (!drawnSinceFrame_) drawFrame();
    firstFrameReported_ = true;
    const std::chrono::duration<double, std::milli> ms =
        std::chrono::steady_clock::now() - *config_.reportFirstFrameFrom;
    std::fprintf(stderr, "first frame of the game screen: %.2f ms\n", ms.count());
}

bool Session::screenshot(const std::string& file) {
    if (!offscreen_) {
        // A window's picture is drawn again offscreen, at the device size, from the same stages.
        engine::OffscreenRenderer picture(config_.device.width, config_.device.height);
        runtime_->render(picture);
        return picture.savePng(file);
    }
    if (!drawnSinceFrame_) drawFrame();
    return offscreen_->savePng(file);
}

std::uint32_t Session::pixelAt(double gameX, double gameY) {
    if (!offscreen_) return 0;
    if (!drawnSinceFrame_) drawFrame();
    renderer_->fitViewport(runtime_->stage()->stageWidth(), runtime_->stage()->stageHeight());
    const auto& vp = renderer_->viewport();
    const double s = renderer_->viewportScale();
    return offscreen_->readPixel(static_cast<int>(vp.x + gameX * s), static_cast<int>(vp.y + gameY * s));
}

void Session::deactivate() {
    platform().setActive(false);
    frame();
}

void Session::activate() {
    platform().setActive(true);
    frame();
}

void Session::quit() {
    if (ended_) return;
    platform().dispatchEventWith(engine::Platform::EXITING);
    ended_ = true;
}

void Session::kill() {
    ended_ = true;
}

}  // namespace tallyhaven::app
