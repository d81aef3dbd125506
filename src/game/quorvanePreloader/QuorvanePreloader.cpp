/*
 * Plays the sponsor animation over a gradient and then fades to black. play subscribes to the
 * animation's end before starting it; onAnimationEnd stops the animation and hands a fade to the
 * juggler, and the end of that fade announces COMPLETE.
 */
#include "game/quorvanePreloader/QuorvanePreloader.h"

#include "game/quorvanePreloader/NativeQuad.h"
#include "game/quorvanePreloader/SponsorPreload.h"
#include "game/utils/nativeTween/Juggler.h"
#include "game/utils/nativeTween/Tween.h"

namespace tallyhaven {

QuorvanePreloader::QuorvanePreloader(Juggler& j, double w, double h, engine::Platform& platform,
                                     const std::string& sponsorUrl)
    : juggler(j), width(w), height(h) {
    addChild(std::make_shared<NativeQuad>(w, h, 0x4FA3F0, 0x0B2A63));
    animation = std::make_shared<SponsorPreload>(platform, sponsorUrl);
    animation->setPosition(w / 2, h / 2);
    // The animation was laid out for a stage 550 units wide.
    animation->setScale(w / 550 * 0.9);
    addChild(animation);
}

QuorvanePreloader::~QuorvanePreloader() {
    // A fade still running must not call back into an intro that is gone.
    if (black) juggler.removeTweens(black.get());
}

void QuorvanePreloader::play() {
    endSub = animation->addEventListener(SponsorPreload::END, [this] { onAnimationEnd(); });
    animation->play();
}

void QuorvanePreloader::onAnimationEnd() {
    // Dropped first, so a second END can't start another fade.
    endSub.reset();
    animation->stop();
    black = std::make_shared<engine::Quad>(width, height, 0x000000);
    black->setAlpha(0);
    addChild(black);
    auto fade = std::make_shared<Tween>(black, 0.5);
    fade->animate("alpha", 1);
    // black is cleared before COMPLETE goes out, so from then on the destructor has no fade to
    // remove.
    fade->onComplete = [this] {
        black->removeFromParent();
        black.reset();
        dispatchEventWith(COMPLETE);
    };
    juggler.add(fade);
}

}  // namespace tallyhaven
