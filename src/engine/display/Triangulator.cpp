#include "engine/display/Triangulator.h"

#include <cmath>

namespace engine {

namespace {

double cross(Point a, Point b, Point c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

// Inside or on the edges of the triangle abc, given abc winds the positive way.
bool inTriangle(Point p, Point a, Point b, Point c) {
    return cross(a, b, p) >= 0 && cross(b, c, p) >= 0 && cross(c, a, p) >= 0;
}

}  // namespace

double Triangulator::signedArea2(const std::vector<Point>& poly) {
    double s = 0;
    for (std::size_t i = 0, n = poly.size(); i < n; ++i) {
        const Point& a = poly[i];
        const Point& b = poly[(i + 1) % n];
        s += a.x * b.y - b.x * a.y;
    }
    return s;
}

void Triangulator::triangulate(const std::vector<Point>& poly, std::vector<int>& out, int base) {
    const int n = static_cast<int>(poly.size());
    if (n < 3) return;
    // Work on a list of the remaining corners, wound the positive way.
    std::vector<int> idx(static_cast<std::size_t>(n));
    const bool positive = signedArea2(poly) >= 0;
    for (int i = 0; i < n; ++i) idx[i] = positive ? i : n - 1 - i;

    int guard = 0;
    while (idx.size() > 3 && guard < n * n) {
        ++guard;
        const int m = static_cast<int>(idx.size());
        bool clipped = false;
        for (int i = 0; i < m; ++i) {
            const int ia = idx[(i + m - 1) % m], ib = idx[i], ic = idx[(i + 1) % m];
            const Point a = poly[ia], b = poly[ib], c = poly[ic];
            const double turn = cross(a, b, c);
            if (turn < 0) continue;  // a reflex corner is no ear
            if (turn == 0) {
                // Three corners in a line add no area: drop the middle one.
                idx.erase(idx.begin() + i);
                clipped = true;
                break;
            }
            bool empty = true;
            for (int k = 0; k < m && empty; ++k) {
                const int ik = idx[k];
                if (ik == ia || ik == ib || ik == ic) continue;
                const Point p = poly[ik];
                if (p == a || p == b || p == c) continue;
                if (inTriangle(p, a, b, c)) empty = false;
            }
            if (!empty) continue;
            out.insert(out.end(), {base + ia, base + ib, base + ic});
            idx.erase(idx.begin() + i);
            clipped = true;
            break;
        }
        if (!clipped) break;  // not a simple polygon: stop with what was found
    }
    if (idx.size() == 3 && cross(poly[idx[0]], poly[idx[1]], poly[idx[2]]) != 0)
        out.insert(out.end(), {base + idx[0], base + idx[1], base + idx[2]});
}

bool Triangulator::contains(const std::vector<Point>& poly, Point p) {
    bool inside = false;
    for (std::size_t i = 0, n = poly.size(), j = n - 1; i < n; j = i++) {
        const Point& a = poly[i];
        const Point& b = poly[j];
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside;
}

}  // namespace engine
