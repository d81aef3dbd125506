#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Subscription.h"
#include "engine/display/Sprite.h"

namespace engine {

// The simulated network's interstitial: covers the whole screen (device pixels) with a backdrop
// that takes every touch, a card with the headline and a round close button in the top right
// corner. A tap that begins and ends on the close button calls onClose.
class HouseAdInterstitial : public Sprite {
  public:
    HouseAdInterstitial(double screenWidth, double screenHeight, const std::string& fontName,
                        const std::string& headline, const std::string& tagline, const std::string& badge,
                        std::function<void()> onClose);

    const std::shared_ptr<Sprite>& closeButton() const { return closeButton_; }
    // Centre of the close button, in the interstitial's space.
    Point closeButtonCenter() const { return {closeButton_->x(), closeButton_->y()}; }

  private:
    std::shared_ptr<Sprite> closeButton_;
    std::function<void()> onClose_;
    Subscription closeTouch_;
};

}  // namespace engine
