#pragma once
#include <memory>

#include "engine/display/Sprite.h"

namespace engine {
class Quad;
class Tweener;
}  // namespace engine

namespace tallyhaven {

// A white rectangle that lights up at its peak opacity and fades out in 0.3 s: the touch feedback
// over a business icon and the blink of the multiplier badge. Hidden while idle; playing again
// before the fade is over starts the flash anew.
class FlashAnim : public engine::Sprite {
  public:
    static constexpr double TIME = 0.3;

    // The main layer's value tweener; it must outlive the effect.
    FlashAnim(engine::Tweener& tweener, double width, double height, double peakAlpha = 0.5);
    ~FlashAnim() override;

    void play();
    // Resizes the rectangle itself, so an owner can stretch the flash over a badge whose width
    // follows its text (a scale would be lost on a zero-width start).
    void changeSize(double width, double height);
    bool isPlaying() const { return visible(); }

  private:
    engine::Tweener& tweener;
    double peakAlpha;
    std::shared_ptr<engine::Quad> rect;
};

}  // namespace tallyhaven
