#pragma once
#include <vector>

#include "engine/display/Rect.h"

namespace engine {

class DisplayObject;

// A part of the kept picture that is still right, only shifted: a scrolled list's pixels. The
// pixels that land in `area` (whole target pixels) come from `dy` pixels above it (below it when
// dy is negative).
struct PixelMove {
    Rect area;
    int dy = 0;
};

// What one frame must draw again over the picture the target kept: a few rectangles of whole
// target pixels, inside the target, or the whole target. Before the rectangles are drawn, the
// moves are made in order (a target that cannot move pixels is never given any). A backend clips
// its drawing to each rectangle in turn (a scissor, a clip) and presents only them and the moved
// areas when it can.
struct FrameDamage {
    bool full = false;
    std::vector<Rect> rects;
    std::vector<PixelMove> moves;
    // Beside each rectangle: the picture (a container drawn through its cache) whose opacity alone
    // changed there, when nothing else did; null otherwise. What lies under it is as it was, so a
    // target that kept those pixels puts them back and draws from the picture on.
    std::vector<const DisplayObject*> fading;

    bool empty() const { return !full && rects.empty() && moves.empty(); }
};

}  // namespace engine
