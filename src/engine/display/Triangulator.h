#pragma once
#include <vector>

#include "engine/display/Point.h"

namespace engine {

// Splits a simple polygon (convex or concave, either winding) into triangles by ear clipping.
class Triangulator {
  public:
    // Appends triangles as index triples into `polygon` (offset by `base`) to `out`.
    static void triangulate(const std::vector<Point>& polygon, std::vector<int>& out, int base = 0);
    // Even-odd point-in-polygon test.
    static bool contains(const std::vector<Point>& polygon, Point p);
    // Twice the signed area; positive when the points run clockwise on screen (y down).
    static double signedArea2(const std::vector<Point>& polygon);
};

}  // namespace engine
