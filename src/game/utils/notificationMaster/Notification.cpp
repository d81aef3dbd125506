/*
 * Gives cards a shared entrance and exit: slideIn() places the card, adds it to the layer and
 * starts both tweens, and the second one's callbacks dispatch COMPLETE and later detach the card.
 */
#include "game/utils/notificationMaster/Notification.h"

#include <utility>

#include "engine/animation/Tweener.h"

namespace tallyhaven {

void Notification::show(engine::Tweener&, const std::shared_ptr<engine::Sprite>&, const engine::Rect&) {}

void Notification::slideIn(engine::Tweener& tweener, const std::shared_ptr<engine::Sprite>& parentLayer,
                           const engine::Rect& area, const Motion& motion) {
    // A call without a layer returns before the flag is set, so a later call with one still shows
    // the card.
    if (shown || !parentLayer) return;
    shown = true;
    const auto self = shared_from_this();
    setPosition(area.x + (area.width - motion.width) / 2, area.y + motion.hiddenY);
    setAlpha(0);
    parentLayer->addChild(self);

    tweener.tween(self, motion.slideTime, {{"alpha", 1.0}, {"y", area.y + motion.shownY}});

    // Both tweens are timed from now, so the rhythm does not drift by a frame per card.
    engine::TweenOptions fade;
    // A slide of 0.25 s and a hold of 10 s start the fade, and with it COMPLETE, at 10.25 s.
    fade.delay = motion.slideTime + motion.holdTime;
    fade.onStart = [this] { dispatchEventWith(COMPLETE); };
    fade.onComplete = [this] { removeFromParent(); };
    tweener.tween(self, motion.fadeTime, {{"alpha", 0.0}}, std::move(fade));
}

}  // namespace tallyhaven
