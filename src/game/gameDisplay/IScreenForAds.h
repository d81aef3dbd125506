#pragma once

namespace tallyhaven {

// What the advertising asks of the game screen: room at the top for the banner and the "ad loading"
// cover before an interstitial. The game screen is the one implementation; the banner controller
// knows it only through this.
class IScreenForAds {
  public:
    virtual ~IScreenForAds() = default;

    // The black "ad loading" cover shown for two seconds before an interstitial.
    virtual void showPlugForInterstitial() = 0;
    virtual void hidePlugForInterstitial() = 0;
    // True while something shows that a full-screen ad would take the player's taps from.
    virtual bool holdsBackInterstitial() const = 0;
    // Makes room for a banner at the top; each call shifts again.
    virtual void changeSizeForBanner() = 0;
};

}  // namespace tallyhaven
