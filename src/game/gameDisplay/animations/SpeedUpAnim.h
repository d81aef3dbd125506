#pragma once
#include <memory>

#include "engine/core/Subscription.h"
#include "engine/display/Sprite.h"

namespace engine {
class Image;
class RenderTexture;
class Stage;
}  // namespace engine

namespace tallyhaven {

// A speedometer needle sweeping over a business icon when the business gets faster. Counted in
// display frames: one frame at -90 degrees, a climb of 8 degrees a frame to 0 (12 frames), a hold
// of 60 frames, a swing on through 180 to -176 (23 frames), and one frame to hide. The needle is
// drawn into an off-screen picture of the effect's size, only on the frames where it turns. A play
// while the sweep runs is ignored.
class SpeedUpAnim : public engine::Sprite {
  public:
    static constexpr double STEP_DEGREES = 8;
    static constexpr int HOLD_FRAMES = 60;

    // Frames come from the stage the effect's owner lives on; it must outlive the effect.
    explicit SpeedUpAnim(engine::Stage& stage, double width = 56, double height = 56);
    ~SpeedUpAnim() override;

    void play();
    bool isPlaying() const { return visible(); }
    // The needle's angle in degrees, -180 to 180 (0 points right, -90 up).
    double getAngle() const { return angle; }
    const std::shared_ptr<engine::RenderTexture>& getCanvas() const { return canvas; }

  private:
    void onFrame();
    void drawNeedle();

    engine::Stage& stage;
    std::shared_ptr<engine::RenderTexture> canvas;
    std::shared_ptr<engine::Image> needle;
    int step = 0;
    int waitCounter = 0;
    double angle = 0;
    engine::Subscription frameSub;
};

}  // namespace tallyhaven
