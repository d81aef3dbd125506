#pragma once
#include <string>

#include "engine/display/Sprite.h"

namespace engine {

// The simulated network's banner: a rounded card with an "Ad" badge and a headline, centred in a
// strip of the given size (device pixels) whose top left is the sprite's origin.
class HouseAdBanner : public Sprite {
  public:
    HouseAdBanner(double stripWidth, double stripHeight, const std::string& fontName,
                  const std::string& headline, const std::string& badge = "Ad");

    // Where the card lies, in the banner's space.
    const Rect& cardArea() const { return card_; }

  private:
    Rect card_;
};

}  // namespace engine
