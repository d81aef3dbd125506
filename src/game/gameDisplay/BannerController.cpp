/*
 * Runs a session's adverts from one onStart() call. The banner goes up at once or after a delay,
 * and one interstitial is requested; its arrival leads, after a wait if the screen holds it back,
 * to the cover and then to the ad. A saved first-play flag picks the branch only if setData() ran
 * before onStart().
 */
#include "game/gameDisplay/BannerController.h"

#include "engine/ads/AdReceivedEvent.h"
#include "engine/ads/AdsExtension.h"
#include "engine/core/Timer.h"
#include "engine/display/Quad.h"
#include "game/BuildSettings.h"
#include "game/gameDisplay/IScreenForAds.h"
#include "game/saveSystem/Data.h"

namespace tallyhaven {

BannerController::BannerController(double gameWidth, IScreenForAds& display,
                                   engine::AdsExtension& adsExtension, engine::TimerScheduler& scheduler)
    : gameDisplay(display), ads(adsExtension), timers(scheduler) {
    addChild(std::make_shared<engine::Quad>(gameWidth, STRIP_HEIGHT, 0x000000));
    hide();
}

BannerController::~BannerController() = default;

void BannerController::onStart() {
    ads.initialise(BuildSettings::BANNER_AD_UNIT);
    if (!isFirstPlay) {
        showBannerAtTop();
        listenAndRequestInterstitial();
    } else {
        listenAndRequestInterstitial();
        timer = std::make_unique<engine::Timer>(timers, FIRST_RUN_BANNER_DELAY_MS);
        timerSub = timer->addEventListener(engine::Timer::TIMER, [this] {
            timer->stop();
            timerSub.reset();
            timer.reset();
            ads.setBannerUnitId(BuildSettings::BANNER_AD_UNIT);
            showBannerAtTop();
        });
        timer->start();
    }
    // Cleared only after the branch above has read it; from here getData() stores 0, even if the
    // run ends before the delayed banner appears.
    isFirstPlay = false;
}

// Each call moves the game screen again, so just one of the two branches of onStart() may lead
// here.
void BannerController::showBannerAtTop() {
    ads.showBanner();
    gameDisplay.changeSizeForBanner();
    show();
}

void BannerController::listenAndRequestInterstitial() {
    // Listening starts before the request, so an answer given during the call itself is not
    // missed.
    adSub = ads.addEventListener(engine::AdReceivedEvent::AD_RECEIVED,
                                 [this](engine::Event& e) { onAdReceived(e); });
    ads.requestInterstitial(BuildSettings::INTERSTITIAL_AD_UNIT);
}

void BannerController::onAdReceived(engine::Event& e) {
    if (!static_cast<engine::AdReceivedEvent&>(e).isInterstitial) return;
    if (!gameDisplay.holdsBackInterstitial()) {
        putUpPlugThenInterstitial();
        return;
    }
    // A card closed 600 ms after the ad arrived is noticed at the 750 ms check, so the ad shows at
    // about 2750 ms.
    heldBackTimer = std::make_unique<engine::Timer>(timers, HELD_BACK_CHECK_MS);
    heldBackSub = heldBackTimer->addEventListener(engine::Timer::TIMER, [this] {
        if (gameDisplay.holdsBackInterstitial()) return;
        heldBackTimer->stop();
        heldBackSub.reset();
        heldBackTimer.reset();
        putUpPlugThenInterstitial();
    });
    heldBackTimer->start();
}

void BannerController::putUpPlugThenInterstitial() {
    gameDisplay.showPlugForInterstitial();
    plugTimer = std::make_unique<engine::Timer>(timers, PLUG_BEFORE_INTERSTITIAL_MS, 1);
    plugSub = plugTimer->addEventListener(engine::Timer::TIMER, [this] {
        gameDisplay.hidePlugForInterstitial();
        ads.showPendingInterstitial();
    });
    plugTimer->start();
}

std::unique_ptr<IData> BannerController::getData() {
    auto data = std::make_unique<Data>(DATA_KEY);
    data->putNumber("isFirstPlay", isFirstPlay ? 1 : 0);
    return data;
}

void BannerController::setData(const IData* data) {
    if (!data) return;
    const double v = data->getNumber("isFirstPlay");
    // NaN is the only value unequal to itself, so it reads as not the first play.
    isFirstPlay = v == v && v != 0;
}

}  // namespace tallyhaven
