/*
 * Fakes endless motion by drawing a striped strip once and sliding it under a fixed clip. The
 * constructor has changeStickWidth draw the strip, and a timer, idle until start, drives onTick.
 * The spacing of the drawn stripes is also the length of the jump back, so the two must change
 * together.
 */
#include "game/gameDisplay/animations/LoadAnim.h"

#include <cmath>
#include <numbers>

#include "engine/core/Timer.h"
#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/display/RenderTexture.h"
#include "engine/display/Texture.h"
#include "game/utils/ColorChanger.h"

namespace tallyhaven {

namespace {
constexpr double INITIAL_STICK_WIDTH = 6;
// 1.11 * 117 = 129.87 rounds to 130, so at the leftmost shift of -12 the strip still ends at 118,
// past the clip's edge at 117.
constexpr double STRIP_FACTOR = 1.11;
// Stripes start until this far beyond the strip, so the slanted ends leave no gap.
constexpr double STRIPE_OVERRUN = 10;
}  // namespace

LoadAnim::LoadAnim(engine::TimerScheduler& timers, double width, double height, std::uint32_t color)
    : areaWidth(width),
      areaHeight(height),
      color(color),
      stripTexture(std::make_shared<engine::RenderTexture>(std::round(STRIP_FACTOR * width), height,
                                                           engine::Texture::STORED_SCALE)),
      strip(std::make_shared<engine::Image>(stripTexture)),
      timer(std::make_unique<engine::Timer>(timers, TICK_MS)) {
    setClipRect(engine::Rect{0, 0, areaWidth, areaHeight});
    addChild(strip);
    setTouchable(false);
    timerSub = timer->addEventListener(engine::Timer::TIMER, [this] { onTick(); });
    changeStickWidth(INITIAL_STICK_WIDTH);
}

LoadAnim::~LoadAnim() = default;

void LoadAnim::changeStickWidth(double w) {
    if (!(w >= 2 && w <= 6)) return;
    stickWidth = w;
    period = 2 * w;

    // Drawn once here; the frames only move the finished strip.
    auto drawing = std::make_shared<engine::Sprite>();
    drawing->addChild(std::make_shared<engine::Quad>(stripTexture->width(), areaHeight, color));
    const std::uint32_t stripeColor = ColorChanger::changeBrightness(color, STRIPE_BRIGHTNESS);
    for (double x = 0; x <= stripTexture->width() + STRIPE_OVERRUN; x += period) {
        auto stripe = std::make_shared<engine::Quad>(w, STRIPE_HEIGHT, stripeColor);
        // Starting at -3 hides the tilted top edge: across a stripe 6 wide it drops 6 * sin 25 =
        // 2.5 units, still above the strip.
        stripe->setPosition(x, -3);
        stripe->setRotation(STRIPE_ANGLE_DEGREES * std::numbers::pi / 180);
        drawing->addChild(stripe);
    }
    stripTexture->clear();
    stripTexture->draw(*drawing);
    stripTexture->setRedraw([t = stripTexture.get(), drawing] { t->draw(*drawing); });

    shift = -period;
    strip->setX(shift);
}

void LoadAnim::start() {
    timer->start();
}

void LoadAnim::stop() {
    timer->stop();
}

bool LoadAnim::isRunning() const {
    return timer->running();
}

void LoadAnim::onTick() {
    shift += STEP;
    // Subtracting keeps the remainder, so the speed stays even: 18 ticks from -12 give 0.6, which
    // becomes -11.4.
    if (shift >= 0) shift -= period;
    strip->setX(shift);
}

}  // namespace tallyhaven
