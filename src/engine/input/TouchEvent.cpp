/*
 * Picks touches out of an event by phase and by walking up the parents from each touch's target.
 */
#include "engine/input/TouchEvent.h"

#include "engine/display/DisplayObject.h"
#include "engine/display/Sprite.h"

namespace engine {

namespace {
// The walk starts at the object itself, so a touch directly on the target counts; a null object or
// a null target gives false.
bool within(const DisplayObject* object, const DisplayObject* target) {
    for (const DisplayObject* o = object; o; o = o->parent())
        if (o == target) return true;
    return false;
}
}  // namespace

// The result points into touches_, so it must not outlive the event.
const Touch* TouchEvent::getTouch(const DisplayObject* target, std::optional<TouchPhase> phase) const {
    for (const Touch& t : touches_)
        if ((!phase || t.phase == *phase) && within(t.target, target)) return &t;
    return nullptr;
}

std::vector<const Touch*> TouchEvent::getTouches(const DisplayObject* target,
                                                 std::optional<TouchPhase> phase) const {
    std::vector<const Touch*> out;
    for (const Touch& t : touches_)
        if ((!phase || t.phase == *phase) && within(t.target, target)) out.push_back(&t);
    return out;
}

}  // namespace engine
