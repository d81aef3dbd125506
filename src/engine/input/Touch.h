#pragma once
#include "engine/display/Point.h"

namespace engine {

class DisplayObject;

enum class TouchPhase { BEGAN, MOVED, ENDED };

// One finger (or the mouse, as touch 0) in one phase. Positions are in stage units. The target is
// the object the touch began on; it stays that object for the touch's whole life.
struct Touch {
    int id = 0;
    TouchPhase phase = TouchPhase::BEGAN;
    double globalX = 0, globalY = 0;
    double previousGlobalX = 0, previousGlobalY = 0;
    DisplayObject* target = nullptr;

    // The position in the space of that object (global when null).
    Point location(const DisplayObject* space) const;
    Point previousLocation(const DisplayObject* space) const;
    // The movement since the previous phase, in the space of that object.
    Point movement(const DisplayObject* space) const;
};

}  // namespace engine
