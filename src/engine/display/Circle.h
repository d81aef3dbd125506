#pragma once
#include "engine/display/Point.h"

namespace engine {

// A circle given by its centre and radius, in some display object's coordinate space.
struct Circle {
    double x = 0;
    double y = 0;
    double radius = 0;

    bool contains(Point p) const {
        const double dx = p.x - x, dy = p.y - y;
        return dx * dx + dy * dy <= radius * radius;
    }
    friend bool operator==(const Circle&, const Circle&) = default;
};

}  // namespace engine
