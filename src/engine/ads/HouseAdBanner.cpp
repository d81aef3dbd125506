#include "engine/ads/HouseAdBanner.h"

#include <algorithm>
#include <cmath>

#include "engine/ads/HouseAdLook.h"

namespace engine {

HouseAdBanner::HouseAdBanner(double stripWidth, double stripHeight, const std::string& fontName,
                             const std::string& headline, const std::string& badgeText) {
    // Ad creatives keep a wide, fixed proportion; on a wide screen the card sits in the middle.
    const double pad = std::round(stripHeight * 0.08);
    const double h = stripHeight - 2 * pad;
    const double w = std::min(stripWidth - 2 * pad, h * 9);
    card_ = Rect{std::round((stripWidth - w) / 2), pad, w, h};
    addChild(HouseAdLook::card(card_.x, card_.y, card_.width, card_.height, h * 0.3));
    const double badgeH = h * 0.42;
    const double badgeX = card_.x + h * 0.3;
    auto badge = HouseAdLook::badge(badgeX, card_.y + (h - badgeH) / 2, badgeH, fontName, badgeText);
    addChild(badge);
    // The headline is centred on the card, clear of the badge on both sides.
    const double inset = badgeX - card_.x + badge->width() + h * 0.2;
    addChild(HouseAdLook::line(card_.x + inset, card_.y, card_.width - 2 * inset, h, headline, fontName,
                               h * 0.5, HouseAdLook::TEXT));
}

}  // namespace engine
