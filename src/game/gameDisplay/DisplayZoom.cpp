/*
 * Plain arithmetic without state; a pixel ratio of zero or less counts as 1.
 */
#include "game/gameDisplay/DisplayZoom.h"

#include <algorithm>

#include "game/utils/GameArea.h"

namespace tallyhaven {

bool DisplayZoom::largeByDefault(engine::PixelSize device, double cssPixelRatio) {
    const double ratio = cssPixelRatio > 0 ? cssPixelRatio : 1;
    return std::min(device.width, device.height) / ratio < SMALL_SCREEN_CSS_PX;
}

double DisplayZoom::zoomFor(bool large, engine::PixelSize device, double cssPixelRatio) {
    if (!large || device.width <= 0 || device.height <= 0) return 1;
    const double ratio = cssPixelRatio > 0 ? cssPixelRatio : 1;
    // The game area is always the screen's height: 540 units over this many CSS px.
    const double cssHeight = device.height / ratio;
    // For 2400x1080 pixels at ratio 3, cssHeight is 360 and the zoom 540 / 360 = 1.5; the
    // 1200-unit width leaves 800, enough to keep it.
    const double zoom = std::max(LARGE_MIN_ZOOM, GameArea::HEIGHT / cssHeight);
    const double gameWidth = GameArea::HEIGHT * device.width / device.height;
    return gameWidth / zoom < MIN_ZOOMED_WIDTH ? 1 : zoom;
}

}  // namespace tallyhaven
