/*
 * Keeps the root's size and colour, turns a time step into a frame event for its own listeners,
 * and settles which object a touch lands on. The size and colour setters mark the content changed
 * only when a value differs.
 */
#include "engine/display/Stage.h"

#include "engine/display/EnterFrameEvent.h"

namespace engine {

Stage::Stage(double width, double height, std::uint32_t color)
    : stageWidth_(width), stageHeight_(height), color_(color) {}

void Stage::setStageSize(double width, double height) {
    if (width == stageWidth_ && height == stageHeight_) return;
    stageWidth_ = width;
    stageHeight_ = height;
    markContentChanged();
}

void Stage::setColor(std::uint32_t color) {
    if (color == color_) return;
    color_ = color;
    markContentChanged();
}

void Stage::advanceTime(double passedSeconds) {
    EnterFrameEvent e(passedSeconds);
    dispatchEvent(e);
}

Subscription Stage::onEnterFrame(std::function<void(double)> callback) {
    return addEventListener(EnterFrameEvent::ENTER_FRAME, [cb = std::move(callback)](Event& e) {
        if (auto* frame = dynamic_cast<EnterFrameEvent*>(&e)) cb(frame->passedTime);
    });
}

DisplayObject* Stage::hitTest(Point local) {
    if (!visible() || !touchable()) return nullptr;
    // Half-open on both axes: with a width of 800, x = 799.9 is inside and x = 800 is not.
    if (local.x < 0 || local.y < 0 || local.x >= stageWidth_ || local.y >= stageHeight_) return nullptr;
    DisplayObject* hit = Sprite::hitTest(local);
    if (minimumTouchSize_ > 0 && !DisplayObject::answersTouches(hit)) {
        // Only where no target lies: a grown area never takes a touch from what is drawn there.
        DisplayObject::growTouchAreasTo(minimumTouchSize_);
        DisplayObject* grown = Sprite::hitTest(local);
        // Back to 0 at once, so the growth holds for this second pass only.
        DisplayObject::growTouchAreasTo(0);
        if (grown) hit = grown;
    }
    return hit ? hit : this;
}

}  // namespace engine
