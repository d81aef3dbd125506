#pragma once
#include <cstdint>
#include <memory>

#include "engine/core/Subscription.h"
#include "engine/display/Sprite.h"

namespace engine {
class Quad;
}

namespace tallyhaven {

class SpeedMultiplier;

// The thin bar under a business's load line that shows how full its speed bonus is: a dark groove
// as long as the load line and, over it, a bar in the given colour as long as the bonus is full.
// It only reads the SpeedMultiplier and follows it from start() on; it takes no touches.
class SpeedMultiplierLine : public engine::Sprite {
  public:
    static constexpr double LINE_WIDTH = 117;
    static constexpr double LINE_HEIGHT = 3;
    static constexpr std::uint32_t BACK_COLOR = 0x5A5A5A;

    // The multiplier must outlive the view (both belong to the business's row).
    SpeedMultiplierLine(SpeedMultiplier& speedMultiplier, std::uint32_t color);

    // Draws the bar from the current points and follows every later change.
    void start();
    const std::shared_ptr<engine::Quad>& getLine() const { return line; }

  private:
    void update();

    SpeedMultiplier& speedMultiplier;
    std::shared_ptr<engine::Quad> line;
    engine::Subscription pointsSub;
};

}  // namespace tallyhaven
