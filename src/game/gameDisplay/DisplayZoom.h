#pragma once
#include "engine/platform/Platform.h"

namespace tallyhaven {

// How much larger than the game's own units the game screen is drawn. "Normal" is 1: the game
// area is 540 units high on any screen. "Large" draws one unit as one CSS pixel of the screen (at
// least LARGE_MIN_ZOOM times larger), so an 11-unit text is 11 CSS px tall and a 40-unit button
// 40 CSS px, and the layouts get the smaller area that is left. A screen too narrow for the
// columns at that size keeps the normal zoom.
class DisplayZoom {
  public:
    // Screens whose shorter side is under this many CSS px are phones: "Large" by default.
    static constexpr double SMALL_SCREEN_CSS_PX = 500;
    static constexpr double LARGE_MIN_ZOOM = 1.4;
    // The least type size and touch area of a zoomed screen, in its units.
    static constexpr double MIN_TEXT_SIZE = 11;
    // Touch areas get a little more than the least a thumb needs, so rounding never takes it below.
    static constexpr double MIN_TOUCH_SIZE = 42;
    // The narrowest game area, in units, a zoom may leave: the panels' columns and their margins.
    static constexpr double MIN_ZOOMED_WIDTH = 560;

    // What "auto" means on this screen.
    static bool largeByDefault(engine::PixelSize device, double cssPixelRatio);
    // The zoom of the game screen on a device of that size (device pixels); 1 when not large.
    static double zoomFor(bool large, engine::PixelSize device, double cssPixelRatio);
};

}  // namespace tallyhaven
