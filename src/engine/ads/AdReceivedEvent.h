#pragma once
#include <string>

#include "engine/core/Event.h"

namespace engine {

// Announced by the ads extension when the network has delivered an ad: a banner (now showing if
// it was asked to be shown) or an interstitial (now pending, shown only when asked).
class AdReceivedEvent : public Event {
  public:
    static inline const std::string AD_RECEIVED = "adReceived";
    explicit AdReceivedEvent(bool interstitial) : Event(AD_RECEIVED), isInterstitial(interstitial) {}
    bool isInterstitial;
};

}  // namespace engine
