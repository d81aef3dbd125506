/*
 * Pairs the begin and end of one touch by its id and compares their heights to tell a tap from a
 * scroll.
 */
#include "game/utils/TapFilter.h"

#include "engine/display/ScrollContainer.h"
#include "engine/input/TouchEvent.h"

namespace tallyhaven {

bool TapFilter::isTap(const engine::TouchEvent& event, const engine::DisplayObject* object) {
    if (const auto* began = event.getTouch(object, engine::TouchPhase::BEGAN)) {
        touchId = began->id;
        startY = began->globalY;
        return false;
    }
    const auto* ended = event.getTouch(object, engine::TouchPhase::ENDED);
    if (!ended || ended->id != touchId) return false;
    // An end counts only once; the next tap needs a new begin.
    touchId = -1;
    return !engine::ScrollContainer::isScroll(startY, ended->globalY);
}

}  // namespace tallyhaven
