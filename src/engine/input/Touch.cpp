/*
 * Reads a touch's stage positions in the space of a chosen object.
 */
#include "engine/input/Touch.h"

#include "engine/display/DisplayObject.h"

namespace engine {

Point Touch::location(const DisplayObject* space) const {
    return space ? space->globalToLocal({globalX, globalY}) : Point{globalX, globalY};
}

Point Touch::previousLocation(const DisplayObject* space) const {
    return space ? space->globalToLocal({previousGlobalX, previousGlobalY})
                 : Point{previousGlobalX, previousGlobalY};
}

Point Touch::movement(const DisplayObject* space) const {
    // Both points are converted at the time of the call, so a space that itself moved since the
    // previous phase adds nothing to the difference.
    const Point a = location(space), b = previousLocation(space);
    return {a.x - b.x, a.y - b.y};
}

}  // namespace engine
