/*
 * Builds a full-screen ad once, in the constructor, from the screen size in device pixels.
 * Children are added back to front: backdrop, card, badge, two lines of text, then the close
 * button, so the button lies on top. From then on only the button's touch listener acts, passing a
 * finished tap to the callback given at construction.
 */
#include "engine/ads/HouseAdInterstitial.h"

#include <algorithm>
#include <cmath>

#include "engine/ads/HouseAdLook.h"
#include "engine/display/Quad.h"
#include "engine/display/Shape.h"
#include "engine/input/TouchEvent.h"

namespace engine {

namespace {

// A white cross of two bars, centred on the origin, arms reaching r.
std::shared_ptr<Shape> cross(double r, double thickness) {
    auto shape = std::make_shared<Shape>();
    shape->beginFill(0xFFFFFF);
    // Each bar is a rectangle turned by 45 degrees: a is the arm's reach along either axis, t half
    // the thickness projected likewise. With r = 10 and thickness 2, a is about 7.07 and t about
    // 0.71, so opposite long edges lie 2 apart.
    const double a = r * std::sqrt(0.5), t = thickness * std::sqrt(0.5) / 2;
    shape->drawPolygon({{-a - t, -a + t}, {-a + t, -a - t}, {a + t, a - t}, {a - t, a + t}});
    shape->drawPolygon({{a - t, -a - t}, {a + t, -a + t}, {-a + t, a + t}, {-a - t, a - t}});
    shape->setTouchable(false);
    return shape;
}

}  // namespace

HouseAdInterstitial::HouseAdInterstitial(double screenWidth, double screenHeight, const std::string& fontName,
                                         const std::string& headline, const std::string& tagline,
                                         const std::string& badge, std::function<void()> onClose)
    : onClose_(std::move(onClose)) {
    // The backdrop covers the screen and takes every touch, so nothing under the ad reacts.
    auto backdrop = std::make_shared<Quad>(screenWidth, screenHeight, 0x141C2E);
    backdrop->setVertexColors(0x1B2640, 0x0B101C);
    addChild(backdrop);

    const double u = std::min(screenWidth, screenHeight);
    // The card's width is capped by the shorter side so it doesn't stretch on wide screens:
    // 1920x1080 gives min(1190.4, 1350) = 1190.4.
    const double cw = std::min(screenWidth * 0.62, u * 1.25), ch = screenHeight * 0.58;
    const double cx = std::round((screenWidth - cw) / 2), cy = std::round((screenHeight - ch) / 2);
    addChild(HouseAdLook::card(cx, cy, cw, ch, u * 0.04));
    addChild(HouseAdLook::badge(cx + u * 0.03, cy + u * 0.03, u * 0.045, fontName, badge));
    addChild(HouseAdLook::line(cx, cy + ch * 0.22, cw, ch * 0.3, headline, fontName, u * 0.085,
                               HouseAdLook::TEXT));
    addChild(HouseAdLook::line(cx, cy + ch * 0.56, cw, ch * 0.16, tagline, fontName, u * 0.04, 0xDCE6FF));

    // The floor of 22 takes over once the shorter side is below about 489 pixels, keeping the
    // button large enough to tap.
    const double r = std::max(22.0, u * 0.045);
    closeButton_ = std::make_shared<Sprite>();
    closeButton_->setName("closeButton");
    auto disc = std::make_shared<Shape>();
    disc->beginFill(0x000000, 0.6);
    disc->lineStyle(std::max(1.5, r * 0.08), 0xFFFFFF, 0.9);
    disc->drawCircle(0, 0, r);
    closeButton_->addChild(disc);
    closeButton_->addChild(cross(r * 0.45, std::max(2.0, r * 0.14)));
    const double margin = u * 0.035;
    closeButton_->setPosition(screenWidth - margin - r, margin + r);
    addChild(closeButton_);

    closeTouch_ = closeButton_->addEventListener(TouchEvent::TOUCH, [this](Event& e) {
        // Touches in other phases yield null here and are ignored.
        const Touch* touch = static_cast<TouchEvent&>(e).getTouch(closeButton_.get(), TouchPhase::ENDED);
        // A finger that slid off the button before lifting does not close the ad.
        if (!touch || !closeButton_->hitTest(touch->location(closeButton_.get()))) return;
        if (onClose_) onClose_();
    });
}

}  // namespace engine
