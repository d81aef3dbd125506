/*
 * Moves properties of a display object in a straight line from their values at the animate call to
 * their targets. Joining a juggler starts the timing and subscribes onFrame to the stage's frames.
 * Each frame uses up the delay first, then fires onStart once, then advances by the share of the
 * duration that has passed. Going beyond 100 percent writes the targets, leaves the juggler and
 * runs onComplete. The four property vectors run in parallel, one index per animated property.
 */
#include "game/utils/nativeTween/Tween.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Clock.h"
#include "engine/display/DisplayObject.h"
#include "engine/display/EnterFrameEvent.h"
#include "engine/display/Stage.h"
#include "game/utils/nativeTween/Juggler.h"

namespace tallyhaven {

namespace {
bool supported(const std::string& p) {
    return p == "x" || p == "y" || p == "rotation" || p == "scaleX" || p == "scaleY" || p == "width" ||
           p == "alpha";
}
}  // namespace

Tween::Tween(std::shared_ptr<engine::DisplayObject> target, double seconds)
    : animableObject(std::move(target)), timeInMilisec(seconds * 1000) {}

double Tween::read(const std::string& p) const {
    const auto& o = *animableObject;
    if (p == "x") return o.x();
    if (p == "y") return o.y();
    if (p == "rotation") return o.rotation();
    if (p == "scaleX") return o.scaleX();
    if (p == "scaleY") return o.scaleY();
    if (p == "width") return o.width();
    // Only "alpha" gets this far, because animate rejects unsupported names before it reads or
    // stores them.
    return o.alpha();
}

void Tween::write(const std::string& p, double v) {
    auto& o = *animableObject;
    if (p == "x")
        o.setX(v);
    else if (p == "y")
        o.setY(v);
    else if (p == "rotation")
        o.setRotation(v);
    else if (p == "scaleX")
        o.setScaleX(v);
    else if (p == "scaleY")
        o.setScaleY(v);
    else if (p == "width")
        o.setWidth(v);
    else
        o.setAlpha(v);
}

void Tween::animate(const std::string& property, double target) {
    if (!supported(property)) throw std::logic_error("This property no support");
    const double start = read(property);
    aProperties.push_back(property);
    aDs.push_back(target - start);
    aPrevValues.push_back(start);
    aTargets.push_back(target);
}

void Tween::onAddedToJuggler(Juggler* j) {
    juggler = j;
    lastTime = j->getClock().now();
    frameSub = j->getStage().addEventListener(engine::EnterFrameEvent::ENTER_FRAME, [this] { onFrame(); });
}

void Tween::onRemovedFromJuggler() {
    frameSub.reset();
}

void Tween::onFrame() {
    const double now = juggler->getClock().now();
    const double dt = now - lastTime;
    lastTime = now;
    // The delay is in seconds, the clock in milliseconds. lastTime has already moved on, so
    // waiting never counts as progress, and the frame that uses up the delay moves nothing itself.
    if (delay != 0) {
        delay = std::max(0.0, delay - dt / 1000);
        return;
    }
    if (!isStarted) {
        isStarted = true;
        if (onStart) onStart();
    }
    addedPercent = dt / timeInMilisec * 100;
    completePercent += addedPercent;
    if (completePercent <= 100) {
        for (size_t i = 0; i < aProperties.size(); ++i) {
            // Adds this frame's share of the distance: in a 500 ms tween a 20 ms frame is 4
            // percent, so a distance of 50 advances by 2.
            aPrevValues[i] += addedPercent / 100 * aDs[i];
            write(aProperties[i], aPrevValues[i]);
        }
        return;
    }
    // The last step covers what is left of the way; the sum of rounded steps could miss the
    // target by a hair, so the target itself is written.
    addedPercent -= completePercent - 100;
    for (size_t i = 0; i < aProperties.size(); ++i) {
        aPrevValues[i] = aTargets[i];
        write(aProperties[i], aPrevValues[i]);
    }
    // Keep ourselves alive until the callback has run: the juggler may hold the last reference.
    auto self = shared_from_this();
    frameSub.reset();
    juggler->remove(self);
    // The juggler no longer lists this tween here, so containsTweens called from the callback does
    // not count it.
    if (onComplete) onComplete();
}

}  // namespace tallyhaven
