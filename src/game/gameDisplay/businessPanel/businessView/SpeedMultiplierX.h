#pragma once
#include <cstdint>
#include <memory>

#include "engine/core/Subscription.h"
#include "engine/display/Sprite.h"

namespace engine {
class RenderTexture;
class Shape;
class TextField;
class Tweener;
}  // namespace engine

namespace tallyhaven {

class FlashAnim;
class SpeedMultiplier;

// The badge of a business's speed bonus, "x2" to "x5" on a rounded plate in the business colour,
// hidden while the bonus is x1. The plate and its text are drawn together into one off-screen
// picture 50 x 12, right-aligned in it, and redrawn only when the multiplier changes; each new
// multiplier above 1 also flashes the plate white. It takes no touches.
class SpeedMultiplierX : public engine::Sprite {
  public:
    static constexpr double WIDTH = 50;
    static constexpr double HEIGHT = 12;
    static constexpr double BADGE_HEIGHT = 11;
    static constexpr double CORNER_RADIUS = 1.5;
    // The plate reaches this far left of the text and, less the text's own margin, past its end.
    static constexpr double TEXT_LEFT_PADDING = 3;
    static constexpr double PLATE_EXTRA_WIDTH = 5;

    // The main layer's value tweener and the multiplier must outlive the view.
    SpeedMultiplierX(engine::Tweener& tweener, SpeedMultiplier& speedMultiplier, std::uint32_t saveColor);
    ~SpeedMultiplierX() override;

    // Follows every change of the multiplier from now on.
    void start();

    const std::shared_ptr<engine::TextField>& getText() const { return tf; }
    const std::shared_ptr<FlashAnim>& getFlash() const { return flash; }
    const std::shared_ptr<engine::RenderTexture>& getCanvas() const { return canvas; }

  private:
    void update();

    SpeedMultiplier& speedMultiplier;
    std::uint32_t saveColor;
    std::shared_ptr<engine::RenderTexture> canvas;
    // What is drawn into the canvas: the plate and the text. Never on the display list.
    std::shared_ptr<engine::Sprite> drawing;
    std::shared_ptr<engine::Shape> plate;
    std::shared_ptr<engine::TextField> tf;
    std::shared_ptr<FlashAnim> flash;
    engine::Subscription multiplierSub;
};

}  // namespace tallyhaven
