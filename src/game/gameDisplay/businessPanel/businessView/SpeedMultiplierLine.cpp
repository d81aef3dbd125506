/*
 * Draws a progress bar from two quads, a fixed one and a coloured one over it whose width is
 * recomputed whenever the points change.
 */
#include "game/gameDisplay/businessPanel/businessView/SpeedMultiplierLine.h"

#include <algorithm>

#include "engine/display/Quad.h"
#include "game/gameDisplay/businessPanel/SpeedMultiplier.h"

namespace tallyhaven {

SpeedMultiplierLine::SpeedMultiplierLine(SpeedMultiplier& speedMultiplier, std::uint32_t color)
    : speedMultiplier(speedMultiplier), line(std::make_shared<engine::Quad>(0, LINE_HEIGHT, color)) {
    addChild(std::make_shared<engine::Quad>(LINE_WIDTH, LINE_HEIGHT, BACK_COLOR));
    addChild(line);
    setTouchable(false);
}

// The event reports only later changes, so the first update() replaces the zero width set in the
// constructor.
void SpeedMultiplierLine::start() {
    update();
    pointsSub = speedMultiplier.addEventListener(SpeedMultiplier::SPEED_POINTS_CHANGED, [this] { update(); });
}

void SpeedMultiplierLine::update() {
    // Kept inside the groove whatever the model reports.
    const double share = std::clamp(speedMultiplier.getPercent() / 100, 0.0, 1.0);
    // At 25 percent the bar is 117 * 0.25 = 29.25 units long.
    line->setSize(LINE_WIDTH * share, LINE_HEIGHT);
}

}  // namespace tallyhaven
