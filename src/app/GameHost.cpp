#include "app/GameHost.h"

#include "engine/audio/AudioEngine.h"
#include "engine/core/Clock.h"
#include "engine/core/Timer.h"
#include "engine/display/Stage.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Runtime.h"
#include "engine/render/Renderer.h"
#include "game/BuildSettings.h"
#include "game/GameDisplay.h"
#include "game/Main.h"
#include "game/MainScene.h"
#include "game/utils/Fonts.h"

namespace tallyhaven::app {

GameHost::GameHost(HostBackend backend) : backend_(std::move(backend)) {
    // Frames draw only what changed over the picture the target kept.
    backend_.renderer->setDamageTracking(true);
    scheduler_ = std::make_unique<engine::TimerScheduler>(*backend_.clock);
    runtime_ = std::make_unique<engine::Runtime>(
        engine::Runtime::Services{*backend_.platform, *backend_.clock, *scheduler_, *backend_.audio,
                                  backend_.dataDir, backend_.assetDir, backend_.seed});
    // The game hands the house ads their words in its language (GameDisplay::updateLang).
    engine::SimulatedAds::Look look = backend_.adLook;
    look.fontName = Fonts::BODY;
    auto ads = std::make_unique<engine::SimulatedAds>(*scheduler_, *runtime_->nativeStage(), look);
    ads->setInterstitialDelay(BuildSettings::INTERSTITIAL_DELAY_MS);
    ads_ = std::move(ads);
    runtime_->attachAds(*ads_);
    main_ = std::make_unique<Main>(*runtime_);
}

GameHost::~GameHost() {
    // The game goes before the services it holds references to.
    main_.reset();
    ads_.reset();
    runtime_.reset();
}

GameDisplay* GameHost::gameDisplay() const {
    return main_->scene().getGameDisplay();
}

bool GameHost::gameEntered() const {
    return main_->scene().isGameEntered();
}

void GameHost::replaceRenderer(const std::function<std::unique_ptr<engine::Renderer>()>& make) {
    backend_.renderer.reset();
    backend_.renderer = make();
    backend_.renderer->setDamageTracking(true);
}

void GameHost::step(double passedMs) {
    backend_.audio->update();
    runtime_->frame(passedMs);
    drawnSinceStep_ = false;
}

void GameHost::restartGame() {
    // The old game goes first: it lets go of its timers, tweens, sounds and listeners, and the
    // statics it set, before the new one sets its own.
    main_.reset();
    main_ = std::make_unique<Main>(*runtime_);
    backend_.renderer->invalidatePicture();
    ++gameStarts_;
}

bool GameHost::restartIfAsked() {
    if (!backend_.platform->takeRestartRequest()) return false;
    restartGame();
    return true;
}

void GameHost::draw() {
    runtime_->render(*backend_.renderer);
    drawnSinceStep_ = true;
}

void GameHost::ensureDrawn() {
    if (!drawnSinceStep_) draw();
}

bool GameHost::drawIfChanged(bool forced) {
    const engine::Renderer& r = *backend_.renderer;
    const auto picture = std::make_tuple(runtime_->stage()->revision(), runtime_->nativeStage()->revision(),
                                         runtime_->isStarted(), r.outputWidth(), r.outputHeight());
    if (!forced && picture == lastPicture_) return false;
    lastPicture_ = picture;
    draw();
    return true;
}

}  // namespace tallyhaven::app
