#pragma once
#include <memory>

#include "engine/display/Sprite.h"

namespace engine {
class Image;
class Tweener;
}  // namespace engine

namespace tallyhaven {

// The pop of an upgrade over a business icon: the upgrade picture (56 x 56) grows in from twice its
// size with a short overshoot, stays, and fades away. The group's origin is the icon's top left
// corner; the picture turns and scales about its own middle. Playing again at any moment starts
// the pop over.
class UpgradeAnim : public engine::Sprite {
  public:
    static constexpr double SIZE = 56;
    static constexpr double IN_TIME = 0.25;
    // From the start of the pop until the fade begins.
    static constexpr double HOLD_TIME = 0.6;
    static constexpr double FADE_TIME = 0.5;

    // The main layer's value tweener; it must outlive the effect.
    explicit UpgradeAnim(engine::Tweener& tweener);
    ~UpgradeAnim() override;

    void play();
    bool isPlaying() const;
    const std::shared_ptr<engine::Image>& getPicture() const { return picture; }

  private:
    engine::Tweener& tweener;
    std::shared_ptr<engine::Image> picture;
};

}  // namespace tallyhaven
