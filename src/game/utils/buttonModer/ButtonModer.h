#pragma once
#include <memory>
#include <vector>

namespace engine {
class DisplayObject;
class Tweener;
}  // namespace engine

namespace tallyhaven {

class ButtonModerItem;

// Gives any display object a press effect: it shrinks to 90 % while pressed and springs back when
// released. Static only; every registered object gets one ButtonModerItem, kept as long as the
// object exists.
class ButtonModer {
  public:
    // Never made: throws std::logic_error("ButtonModer: this object don't be created.").
    ButtonModer();

    // The main layer's value tweener that runs the effect. The game screen points it at its
    // layer's tweener before any button is registered and clears it when it goes.
    static inline engine::Tweener* tweener = nullptr;

    // Gives the object the press effect; registering an object again changes nothing. Throws
    // std::logic_error when no tweener has been set.
    static void addButton(const std::shared_ptr<engine::DisplayObject>& button);
    // The items of the objects that are still there.
    static int numItems();

  private:
    static std::vector<std::shared_ptr<ButtonModerItem>>& items();
};

}  // namespace tallyhaven
