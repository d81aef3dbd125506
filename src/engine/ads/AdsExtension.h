#pragma once
#include <string>

#include "engine/ads/AdReceivedEvent.h"
#include "engine/core/EventDispatcher.h"

namespace engine {

// What the game asks of an ad network: one banner across the top of the screen and interstitials
// that load in the background and are shown when the game decides. Announces AdReceivedEvent
// ("adReceived") when an ad arrives and INTERSTITIAL_CLOSED when the player closes an interstitial.
// Nothing here ever fails loudly: an ad that does not come simply never arrives.
class AdsExtension : public EventDispatcher {
  public:
    static inline const std::string INTERSTITIAL_CLOSED = "interstitialClosed";

    // Prepares the network with the banner's ad unit.
    virtual void initialise(const std::string& bannerUnitId) = 0;
    // The ad unit of the banners requested from now on.
    virtual void setBannerUnitId(const std::string& unitId) = 0;
    // Requests an adaptive full-width banner and shows it, centred at the top edge, when it has
    // arrived. Showing a banner already shown or on its way does nothing.
    virtual void showBanner() = 0;
    virtual void hideBanner() = 0;
    // Loads an interstitial of that ad unit; it is not shown on arrival. While one is loading or
    // pending, another request does nothing.
    virtual void requestInterstitial(const std::string& unitId) = 0;
    // Shows the interstitial that has arrived; does nothing when none is pending.
    virtual void showPendingInterstitial() = 0;
    // The player asked to go back while an interstitial shows: a network that lets its ads be
    // closed so closes it and answers true. False when none shows or it cannot be closed so.
    virtual bool closeShownInterstitial() { return false; }
    // Height of the banner for this screen, in device pixels (the banner's size, shown or not).
    virtual int bannerHeightPixels() const = 0;

    // What the network's own house ads say, in the player's language. The game hands them over at
    // start and on every language change; ads already on screen change their words at once. A
    // network that only shows other people's ads has nothing to say and ignores them.
    struct HouseAdTexts {
        std::string headline;
        std::string tagline;
        std::string badge;  // the label that marks every ad ("Ad")
    };
    virtual void setHouseAdTexts(const HouseAdTexts& texts) { (void)texts; }
};

}  // namespace engine
