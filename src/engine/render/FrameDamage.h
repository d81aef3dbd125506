#pragma once
#include <vector>

#include "engine/display/Rect.h"

namespace engine {

// What one frame must draw again over the picture the target kept: a few rectangles of whole
// target pixels, inside the target, or the whole target. A backend clips its drawing to each
// rectangle in turn (a scissor, a clip) and presents only them when it can.
struct FrameDamage {
    bool full = false;
    std::vector<Rect> rects;

    bool empty() const { return !full && rects.empty(); }
};

}  // namespace engine
