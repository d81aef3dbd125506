/*
 * Plays an ad network with two timers whose ticks stand for an ad's arrival. A banner needs to be
 * both wanted and loaded, and whichever of showBanner() and bannerArrived() comes second puts it
 * on the stage. An interstitial that arrives is merely marked pending and waits for
 * showPendingInterstitial(). The view pointers double as the "is shown" state, so they are filled
 * when a view goes on the stage and cleared when it leaves.
 */
#include "engine/ads/SimulatedAds.h"

#include <algorithm>
#include <cmath>

#include "engine/ads/HouseAdBanner.h"
#include "engine/ads/HouseAdInterstitial.h"
#include "engine/display/Stage.h"

namespace engine {

namespace {
// NaN and infinities keep the fallback, finite values are raised to at least 1: 0 gives 1, NaN
// with a fallback of 1500 gives 1500.
double validDelay(double ms, double fallback) {
    return std::isfinite(ms) ? std::max(1.0, ms) : fallback;
}
}  // namespace

SimulatedAds::SimulatedAds(TimerScheduler& timers, Stage& nativeStage)
    : SimulatedAds(timers, nativeStage, Look{}) {}

// The header declares each Timer before its Subscription, so the timer exists when the listener is
// added and outlives it on destruction.
SimulatedAds::SimulatedAds(TimerScheduler& timers, Stage& nativeStage, Look look)
    : stage_(nativeStage),
      look_(std::move(look)),
      bannerTimer_(timers, DEFAULT_BANNER_DELAY_MS, 1),
      bannerTick_(bannerTimer_.addEventListener(Timer::TIMER, [this] { bannerArrived(); })),
      interstitialTimer_(timers, DEFAULT_INTERSTITIAL_DELAY_MS, 1),
      interstitialTick_(
          interstitialTimer_.addEventListener(Timer::TIMER, [this] { interstitialArrived(); })) {}

// The interstitial's close callback captures this, so the view has to leave the stage before the
// object goes. No INTERSTITIAL_CLOSED is announced here.
SimulatedAds::~SimulatedAds() {
    takeBannerOffStage();
    if (interstitial_) interstitial_->removeFromParent();
}

void SimulatedAds::initialise(const std::string& bannerUnitId) {
    bannerUnitId_ = bannerUnitId;
}

void SimulatedAds::setBannerUnitId(const std::string& unitId) {
    bannerUnitId_ = unitId;
}

void SimulatedAds::showBanner() {
    if (bannerWanted_) return;
    // A network asked for a banner of no ad unit has nothing to send.
    if (bannerUnitId_.empty()) return;
    bannerWanted_ = true;
    if (bannerLoaded_) {
        putBannerOnStage();
    } else if (!bannerTimer_.running()) {
        // The delay is copied to the timer at each request, which is why setBannerDelay() leaves a
        // banner already on its way alone.
        bannerTimer_.reset();
        bannerTimer_.setDelay(bannerDelay_);
        bannerTimer_.start();
    }
}

void SimulatedAds::hideBanner() {
    // A banner on its way still arrives; it shows again at the next showBanner().
    bannerWanted_ = false;
    // bannerLoaded_ stays set, so a later showBanner() builds a new view at once, without a timer
    // run or another AdReceivedEvent.
    takeBannerOffStage();
}

// One request at a time, and none while an arrived ad waits to be shown. An interstitial on screen
// does not block the next request, since showing it cleared the pending flag.
void SimulatedAds::requestInterstitial(const std::string& unitId) {
    if (unitId.empty() || interstitialPending_ || interstitialTimer_.running()) return;
    interstitialTimer_.reset();
    interstitialTimer_.setDelay(interstitialDelay_);
    interstitialTimer_.start();
}

void SimulatedAds::showPendingInterstitial() {
    // With one already up, the pending ad is kept for a later call.
    if (!interstitialPending_ || interstitial_) return;
    interstitialPending_ = false;
    interstitial_ = makeInterstitial();
    stage_.addChild(interstitial_);
}

std::shared_ptr<HouseAdInterstitial> SimulatedAds::makeInterstitial() {
    return std::make_shared<HouseAdInterstitial>(stage_.stageWidth(), stage_.stageHeight(), look_.fontName,
                                                 look_.headline, look_.tagline, look_.badge,
                                                 [this] { closeInterstitial(); });
}

void SimulatedAds::setHouseAdTexts(const HouseAdTexts& texts) {
    look_.headline = texts.headline;
    look_.tagline = texts.tagline;
    look_.badge = texts.badge;
    // What is on screen is drawn again in place, in the new words.
    if (banner_) {
        // The index must be read before the removal, while the view is still a child of the stage;
        // it puts the new view back at the same depth.
        const int at = stage_.getChildIndex(banner_.get());
        banner_->removeFromParent();
        banner_ = std::make_shared<HouseAdBanner>(stage_.stageWidth(), bannerHeightPixels(), look_.fontName,
                                                  look_.headline, look_.badge);
        stage_.addChildAt(banner_, at);
    }
    if (interstitial_) {
        const int at = stage_.getChildIndex(interstitial_.get());
        // Removed directly and not through closeInterstitial(), so listeners are not told of a
        // close that the player did not make.
        interstitial_->removeFromParent();
        interstitial_ = makeInterstitial();
        stage_.addChildAt(interstitial_, at);
    }
}

void SimulatedAds::closeInterstitial() {
    if (!interstitial_) return;
    // The close button's own touch may be what calls this: the display list keeps the view alive
    // until that dispatch is over.
    interstitial_->removeFromParent();
    // Cleared before the event, so a listener sees no interstitial shown and may show the next
    // pending one right away.
    interstitial_.reset();
    dispatchEventWith(INTERSTITIAL_CLOSED);
}

int SimulatedAds::bannerHeightPixels() const {
    // Rounded to whole pixels: a stage 1080 high gives 92.16, so 92.
    return static_cast<int>(std::lround(stage_.stageHeight() * 32.0 / 375.0));
}

void SimulatedAds::setBannerDelay(double ms) {
    bannerDelay_ = validDelay(ms, bannerDelay_);
}

void SimulatedAds::setInterstitialDelay(double ms) {
    interstitialDelay_ = validDelay(ms, interstitialDelay_);
}

void SimulatedAds::bannerArrived() {
    // No-fill is tested on arrival and not at the request, so switching it on also stops ads
    // already on their way.
    if (noFill_) return;
    bannerLoaded_ = true;
    // The banner goes up before the event, so listeners already find it on the stage.
    if (bannerWanted_) putBannerOnStage();
    AdReceivedEvent event(false);
    dispatchEvent(event);
}

void SimulatedAds::interstitialArrived() {
    if (noFill_) return;
    interstitialPending_ = true;
    AdReceivedEvent event(true);
    dispatchEvent(event);
}

void SimulatedAds::putBannerOnStage() {
    if (banner_) return;
    const double h = bannerHeightPixels();
    banner_ =
        std::make_shared<HouseAdBanner>(stage_.stageWidth(), h, look_.fontName, look_.headline, look_.badge);
    // Below an interstitial that is up, above everything else of the layer.
    if (interstitial_)
        stage_.addChildAt(banner_, stage_.getChildIndex(interstitial_.get()));
    else
        stage_.addChild(banner_);
}

void SimulatedAds::takeBannerOffStage() {
    if (!banner_) return;
    banner_->removeFromParent();
    banner_.reset();
}

}  // namespace engine
