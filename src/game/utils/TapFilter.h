#pragma once

namespace engine {
class DisplayObject;
class TouchEvent;
}  // namespace engine

namespace tallyhaven {

// Tells a tap from a scroll on the panel's scrolling column. The column scrolls when a finger
// drags it, and the touch still reaches the card it began on; a purchase must not happen because
// the player was only scrolling. A touch that began on the object and ends within the scroll
// threshold (vertically) of where it began is a tap.
class TapFilter {
  public:
    // Feed every touch event of the object; true for the end of a tap that began on it.
    bool isTap(const engine::TouchEvent& event, const engine::DisplayObject* object);

  private:
    int touchId = -1;
    double startY = 0;
};

}  // namespace tallyhaven
