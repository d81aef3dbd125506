/*
 * Shows a white rectangle at peak opacity and lets one tween fade it out, with visibility doubling
 * as the playing state.
 */
#include "game/gameDisplay/animations/FlashAnim.h"

#include "engine/animation/Tweener.h"
#include "engine/display/Quad.h"

namespace tallyhaven {

FlashAnim::FlashAnim(engine::Tweener& tweener, double width, double height, double peakAlpha)
    : tweener(tweener), peakAlpha(peakAlpha), rect(std::make_shared<engine::Quad>(width, height, 0xFFFFFF)) {
    rect->setAlpha(0);
    addChild(rect);
    setVisible(false);
    setTouchable(false);
}

FlashAnim::~FlashAnim() {
    // The fade's completion callback holds a bare this, so it must not outlive the object.
    tweener.removeTweens(rect.get());
}

void FlashAnim::play() {
    // Without this, the earlier fade would go on beside the new one and its completion would hide
    // the flash too soon.
    tweener.removeTweens(rect.get());
    setVisible(true);
    rect->setAlpha(peakAlpha);
    engine::TweenOptions o;
    o.onComplete = [this] { setVisible(false); };
    tweener.tween(rect, TIME, {{"alpha", 0}}, std::move(o));
}

void FlashAnim::changeSize(double width, double height) {
    rect->setSize(width, height);
}

}  // namespace tallyhaven
