#include "game/gameDisplay/animations/LightAnim.h"

#include <cmath>
#include <numbers>

#include "engine/animation/Tweener.h"
#include "engine/display/Quad.h"

namespace tallyhaven {

LightAnim::LightAnim(engine::Tweener& tweener, double width, double height, double barWidth, double duration,
                     double alpha)
    : tweener(tweener),
      areaWidth(width),
      areaHeight(height),
      barWidth(barWidth),
      duration(duration),
      barAlpha(alpha) {
    setVisible(false);
    setTouchable(false);
    makeBar();
}

LightAnim::~LightAnim() {
    if (bar) tweener.removeTweens(bar.get());
}

void LightAnim::makeBar() {
    setClipRect(engine::Rect{0, 0, areaWidth, areaHeight});
    const double length = std::hypot(areaWidth, areaHeight) + barWidth;
    bar = std::make_shared<engine::Quad>(barWidth, length, 0xFFFFFF);
    bar->setAlpha(barAlpha);
    // Turned about its top left corner, the bar leans from there down to the right; its band
    // crosses the top edge between x and x + sqrt(2) * barWidth and the bottom edge a height
    // further right, so the start below is fully left of the area and the end fully right.
    bar->setRotation(-std::numbers::pi / 4);
}

void LightAnim::changeWidthAndHeight(double width, double height) {
    if (bar) {
        tweener.removeTweens(bar.get());
        bar->removeFromParent();
    }
    setVisible(false);
    areaWidth = width;
    areaHeight = height;
    makeBar();
}

void LightAnim::play() {
    if (visible()) return;
    setVisible(true);
    bar->setPosition(-areaWidth - std::numbers::sqrt2 * barWidth, 0);
    addChild(bar);
    engine::TweenOptions o;
    o.onComplete = [this] { finish(); };
    tweener.tween(bar, duration, {{"x", areaWidth}}, std::move(o));
}

void LightAnim::finish() {
    setVisible(false);
    bar->removeFromParent();
}

}  // namespace tallyhaven
