#pragma once

namespace engine {

// A position or a vector in some display object's coordinate space.
struct Point {
    double x = 0;
    double y = 0;

    friend bool operator==(const Point&, const Point&) = default;
};

}  // namespace engine
