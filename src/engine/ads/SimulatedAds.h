#pragma once
#include <memory>
#include <string>

#include "engine/ads/AdsExtension.h"
#include "engine/core/Subscription.h"
#include "engine/core/Timer.h"

namespace engine {

class HouseAdBanner;
class HouseAdInterstitial;
class Stage;

// The ad network of the desktop build and of tests. A requested banner or interstitial "arrives"
// after a delay on the engine's timers and AdReceivedEvent is announced; in no-fill mode nothing
// ever arrives. Its ads are house ads drawn on the given stage (the native layer, device pixels):
// the banner a card at the top centre, the interstitial a full-screen card that the player closes
// with its close button. The stage must outlive this object; the ads leave it when this goes.
class SimulatedAds final : public AdsExtension {
  public:
    static constexpr double DEFAULT_BANNER_DELAY_MS = 1500;
    static constexpr double DEFAULT_INTERSTITIAL_DELAY_MS = 5000;

    // What the house ads say, and the registered bitmap font they say it in.
    struct Look {
        std::string fontName;
        std::string headline = "Your ad here";
        std::string tagline = "A house ad of the simulated network";
        std::string badge = "Ad";
    };

    SimulatedAds(TimerScheduler& timers, Stage& nativeStage);
    SimulatedAds(TimerScheduler& timers, Stage& nativeStage, Look look);
    ~SimulatedAds() override;

    void initialise(const std::string& bannerUnitId) override;
    void setBannerUnitId(const std::string& unitId) override;
    void showBanner() override;
    void hideBanner() override;
    void requestInterstitial(const std::string& unitId) override;
    void showPendingInterstitial() override;
    // The compact landscape banner of phones: 32 of a 375 units high screen.
    int bannerHeightPixels() const override;
    void setHouseAdTexts(const HouseAdTexts& texts) override;
    const Look& look() const { return look_; }

    // Delays of the requests made from now on (at least 1 ms).
    void setBannerDelay(double ms);
    void setInterstitialDelay(double ms);
    double bannerDelay() const { return bannerDelay_; }
    double interstitialDelay() const { return interstitialDelay_; }
    // No fill: requests are taken and nothing ever arrives, also of requests already on their way.
    void setNoFill(bool on) { noFill_ = on; }
    bool noFill() const { return noFill_; }

    const std::string& bannerUnitId() const { return bannerUnitId_; }
    // The banner is on the stage: asked for, arrived, not hidden.
    bool isBannerShown() const { return banner_ != nullptr; }
    bool hasPendingInterstitial() const { return interstitialPending_; }
    bool isInterstitialShown() const { return interstitial_ != nullptr; }
    // What the close button does: takes the interstitial off and announces INTERSTITIAL_CLOSED.
    void closeInterstitial();
    bool closeShownInterstitial() override {
        if (!interstitial_) return false;
        closeInterstitial();
        return true;
    }

    const std::shared_ptr<HouseAdBanner>& bannerView() const { return banner_; }
    const std::shared_ptr<HouseAdInterstitial>& interstitialView() const { return interstitial_; }

  private:
    void bannerArrived();
    void interstitialArrived();
    void putBannerOnStage();
    std::shared_ptr<HouseAdInterstitial> makeInterstitial();
    void takeBannerOffStage();

    Stage& stage_;
    Look look_;
    double bannerDelay_ = DEFAULT_BANNER_DELAY_MS;
    double interstitialDelay_ = DEFAULT_INTERSTITIAL_DELAY_MS;
    bool noFill_ = false;

    std::string bannerUnitId_;
    bool bannerWanted_ = false;  // showBanner() until hideBanner()
    bool bannerLoaded_ = false;
    Timer bannerTimer_;
    Subscription bannerTick_;
    std::shared_ptr<HouseAdBanner> banner_;

    bool interstitialPending_ = false;
    Timer interstitialTimer_;
    Subscription interstitialTick_;
    std::shared_ptr<HouseAdInterstitial> interstitial_;
};

}  // namespace engine
