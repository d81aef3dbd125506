#pragma once
#include <memory>
#include <string>

#include "engine/core/Subscription.h"
#include "engine/display/Sprite.h"
#include "game/saveSystem/IObjectWithData.h"

namespace engine {
class AdsExtension;
class Event;
class Timer;
class TimerScheduler;
}  // namespace engine

namespace tallyhaven {

class IScreenForAds;

// Decides when the game shows advertising: one banner across the top (after three minutes in the
// very first run, at once in later runs) with a black strip behind it, and at most one
// interstitial per run, announced by two seconds of the game screen's "ad loading" cover. An
// interstitial that arrives while the game screen holds it back (a first-play card, the offline
// summary, the import confirmation) waits until that is closed.
class BannerController : public engine::Sprite, public IObjectWithData {
  public:
    static inline const std::string DATA_KEY = "bannerController";
    static constexpr double FIRST_RUN_BANNER_DELAY_MS = 180'000;
    static constexpr double PLUG_BEFORE_INTERSTITIAL_MS = 2000;
    // The black strip behind the banner; the game screen moves down by as much to make room.
    static constexpr double STRIP_HEIGHT = 46;
    // How often a held-back interstitial looks again whether it may show.
    static constexpr double HELD_BACK_CHECK_MS = 250;

    BannerController(double gameWidth, IScreenForAds& gameDisplay, engine::AdsExtension& ads,
                     engine::TimerScheduler& timers);
    ~BannerController() override;

    // Once per run, at the end of the game screen's start.
    void onStart();
    void show() { setVisible(true); }
    void hide() { setVisible(false); }

    std::unique_ptr<IData> getData() override;
    void setData(const IData* data) override;
    std::string getDataKey() const override { return DATA_KEY; }

    bool getIsFirstPlay() const { return isFirstPlay; }
    // An interstitial arrived and waits for the cards that hold it back.
    bool isInterstitialHeldBack() const { return heldBackTimer != nullptr; }

  private:
    void showBannerAtTop();
    void listenAndRequestInterstitial();
    void onAdReceived(engine::Event& e);
    void putUpPlugThenInterstitial();

    IScreenForAds& gameDisplay;
    engine::AdsExtension& ads;
    engine::TimerScheduler& timers;
    bool isFirstPlay = true;
    std::unique_ptr<engine::Timer> timer;
    std::unique_ptr<engine::Timer> plugTimer;
    std::unique_ptr<engine::Timer> heldBackTimer;
    engine::Subscription timerSub;
    engine::Subscription plugSub;
    engine::Subscription heldBackSub;
    engine::Subscription adSub;
};

}  // namespace tallyhaven
