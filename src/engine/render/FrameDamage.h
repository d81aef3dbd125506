#pragma once
#include <vector>

#include "engine/display/Rect.h"

namespace engine {

class DisplayObject;

// What one frame must draw again over the picture the target kept: a few rectangles of whole
// target pixels, inside the target, or the whole target. A backend clips its drawing to each
// rectangle in turn (a scissor, a clip) and presents only them when it can.
struct FrameDamage {
    bool full = false;
    std::vector<Rect> rects;
    // Beside each rectangle: the picture (a container drawn through its cache) whose opacity alone
    // changed there, when nothing else did; null otherwise. What lies under it is as it was, so a
    // target that kept those pixels puts them back and draws from the picture on.
    std::vector<const DisplayObject*> fading;

    bool empty() const { return !full && rects.empty(); }
};

}  // namespace engine
