#pragma once
#include <cstdint>
#include <memory>

#include "engine/core/Subscription.h"
#include "engine/display/Sprite.h"

namespace engine {
class Image;
class RenderTexture;
class Timer;
class TimerScheduler;
}  // namespace engine

namespace tallyhaven {

// Endless diagonal stripes along the load line of a business too fast to show its filling. The
// stripes are drawn once into a strip a little wider than the line; every 50 ms the strip moves
// 0.7 units right and, at the end of a stripe period, jumps back by one period, so the stripes seem
// to run on at 14 units a second while nothing is drawn again.
class LoadAnim : public engine::Sprite {
  public:
    static constexpr double TICK_MS = 50;
    static constexpr double STEP = 0.7;
    static constexpr double STRIPE_HEIGHT = 15;
    static constexpr double STRIPE_ANGLE_DEGREES = 25;
    static constexpr double STRIPE_BRIGHTNESS = 0.8;

    // The game's timers; they must outlive the effect.
    explicit LoadAnim(engine::TimerScheduler& timers, double width = 117, double height = 11,
                      std::uint32_t color = 0x5AAF00);
    ~LoadAnim() override;

    // Stripes w wide with gaps as wide; ignored unless 2 <= w <= 6.
    void changeStickWidth(double w);
    void start();
    void stop();

    bool isRunning() const;
    // The distance after which the stripes repeat (2 x the stripe width).
    double getPeriod() const { return period; }
    // Where the strip lies now: from -period (exclusive of 0) up to 0.
    double getShift() const { return shift; }
    const std::shared_ptr<engine::RenderTexture>& getStripTexture() const { return stripTexture; }

  private:
    void onTick();

    double areaWidth;
    double areaHeight;
    std::uint32_t color;
    double stickWidth = 0;
    double period = 0;
    double shift = 0;
    std::shared_ptr<engine::RenderTexture> stripTexture;
    std::shared_ptr<engine::Image> strip;
    std::unique_ptr<engine::Timer> timer;
    engine::Subscription timerSub;
};

}  // namespace tallyhaven
