#pragma once
#include <memory>

#include "engine/animation/Tweener.h"
#include "engine/core/Subscription.h"

namespace engine {
class DisplayObject;
class Event;
class Sprite;
}  // namespace engine

namespace tallyhaven {

// The press effect of one object. When touch 0 begins on it, the object is put into a wrapper
// centred on it, in its place among its parent's children, and the wrapper shrinks to 0.9; when
// the touch ends the wrapper grows back to 1 and the object returns to its parent, at its old
// position, in the wrapper's place. The effect never consumes the touch.
//
// The item holds neither the object nor the wrapper: the object's owners and its parent do. It
// listens to the object's touches through a member subscription, and its tweens' callbacks hold it
// weakly, so nothing can call it once it is gone.
class ButtonModerItem : public std::enable_shared_from_this<ButtonModerItem> {
  public:
    static constexpr double PRESSED_SCALE = 0.9;
    static constexpr double PRESS_TIME = 0.02;
    static constexpr double RELEASE_TIME = 0.01;

    // The tweener must outlive every touch of the button.
    ButtonModerItem(engine::Tweener& tweener, const std::shared_ptr<engine::DisplayObject>& button);
    ~ButtonModerItem();
    ButtonModerItem(const ButtonModerItem&) = delete;
    ButtonModerItem& operator=(const ButtonModerItem&) = delete;

    std::shared_ptr<engine::DisplayObject> getButton() const { return button.lock(); }
    bool isGone() const { return button.expired(); }

  private:
    void onTouch(engine::Event& event);
    void onPress();
    void onRelease();
    void putBack();

    engine::Tweener& tweener;
    std::weak_ptr<engine::DisplayObject> button;
    std::weak_ptr<engine::Sprite> spriteForButton;
    double startX = 0;
    double startY = 0;
    engine::TweenId scaleTween = engine::Tweener::NO_TWEEN;
    engine::Subscription touchSub;
};

}  // namespace tallyhaven
