/*
 * Builds the logo, its light strip, a glow and a caption once, then poses them anew for every
 * frame number. showFrame() works each pose out from the frame alone and carries nothing over, so
 * frames can be shown in any order. Frame scripts do the rest: the first makes the logo clickable,
 * the one at END_FRAME dispatches END.
 */
#include "game/quorvanePreloader/SponsorPreload.h"

#include <algorithm>
#include <cmath>

#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/display/Shape.h"
#include "engine/display/TextField.h"
#include "engine/display/Texture.h"
#include "engine/input/TouchEvent.h"
#include "engine/platform/Platform.h"
#include "game/AppStrings.h"
#include "game/utils/Fonts.h"
#include "game/utils/Pictures.h"

namespace tallyhaven {

namespace {
constexpr double LOGO_W = 400, LOGO_H = 120;
// The intro's logo is stored at 1280 x 384 pixels for its 400 x 120 units.
constexpr double LOGO_SCALE = 1280.0 / LOGO_W;

double clamp01(double v) {
    return std::clamp(v, 0.0, 1.0);
}
// Gives 0 at t = 0 and 1 at t = 1, but peaks at about 1.1 near t = 0.58; clamping the result would
// remove the bounce.
double easeOutBack(double t) {
    const double s = 1.70158;
    t -= 1;
    return t * t * ((s + 1) * t + s) + 1;
}
}  // namespace

SponsorPreload::SponsorPreload(engine::Platform& p, std::string url)
    : engine::MovieClip(TOTAL_FRAMES), platform(p), sponsorUrl(std::move(url)) {
    glow = std::make_shared<engine::Shape>();
    // Six discs of 5% opacity, radius 228 down to 88, overlap to about 26% in the middle (1 -
    // 0.95^6).
    for (int i = 6; i >= 1; --i) {
        glow->beginFill(0xBFE3FF, 0.05);
        glow->drawCircle(0, 0, 60 + i * 28);
    }
    addChild(glow);

    ngButton = std::make_shared<engine::Sprite>();
    auto logo = std::make_shared<engine::Image>(
        engine::Texture::fromFile(Pictures::path("sponsorLogoIntro").string(), LOGO_SCALE));
    logo->setPosition(-LOGO_W / 2, -LOGO_H / 2);
    ngButton->addChild(logo);
    // The sweep of light is clipped to the logo's box.
    shineLayer = std::make_shared<engine::Sprite>();
    shineLayer->setClipRect(engine::Rect{-LOGO_W / 2, -LOGO_H / 2, LOGO_W, LOGO_H});
    shineLayer->setTouchable(false);
    shine = std::make_shared<engine::Quad>(60, LOGO_H * 2, 0xFFFFFF);
    shine->setVertexAlpha(0, 0);
    shine->setVertexAlpha(2, 0);
    shine->setVertexAlpha(1, 0.35);
    shine->setVertexAlpha(3, 0.35);
    // The centre of the 60 x 240 strip, so that it tilts about its middle and still covers the
    // logo's height.
    shine->setPivot(30, LOGO_H);
    shine->setRotation(0.35);
    shineLayer->addChild(shine);
    ngButton->addChild(shineLayer);
    addChild(ngButton);

    caption = std::make_shared<engine::TextField>(LOGO_W, 24, AppStrings::presents.toString(), Fonts::BODY,
                                                  18, 0xDDEEFF);
    caption->setHAlign(engine::HAlign::CENTER);
    caption->setPosition(-LOGO_W / 2, LOGO_H / 2 + 14);
    caption->setTouchable(false);
    addChild(caption);

    addFrameScript(1, [this] {
        // Should frame 1 run again, a second listener would open the address twice for one tap.
        if (buttonSub.active()) return;
        buttonSub = ngButton->addEventListener(engine::TouchEvent::TOUCH, [this](engine::Event& e) {
            auto& te = static_cast<engine::TouchEvent&>(e);
            if (te.getTouch(ngButton.get(), engine::TouchPhase::ENDED)) platform.openURL(sponsorUrl);
        });
    });
    addFrameScript(END_FRAME, [this] { dispatchEventWith(END); });
    // Poses the children, so it must come after all of them are made.
    showFrame(1);
}

SponsorPreload::~SponsorPreload() = default;

void SponsorPreload::showFrame(int frame) {
    const double f = frame - 1;
    const double pop = clamp01(f / 30);
    ngButton->setScale(0.6 + 0.4 * easeOutBack(pop));
    ngButton->setAlpha(clamp01(f / 15));
    glow->setAlpha(clamp01((f - 10) / 30) * (0.85 + 0.15 * std::sin(f / 12)));
    const double sweep = clamp01((f - 40) / 45);
    // Goes from x = -260 at f = 40 to 260 at f = 85, 60 units beyond the logo's edge at either
    // end.
    shine->setX(-LOGO_W / 2 - 60 + sweep * (LOGO_W + 120));
    shine->setVisible(f >= 40 && f <= 85);
    caption->setAlpha(clamp01((f - 60) / 30));
}

}  // namespace tallyhaven
