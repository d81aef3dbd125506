/*
 * Does the arithmetic of 2D affine transforms: combining, inverting and applying them to
 * rectangles. A change such as rotate() acts after what the matrix already does, since it goes
 * through concat(). Inversion never throws; a matrix without an inverse turns into NaNs that carry
 * on into the points it maps.
 */
#include "engine/display/Matrix.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

Matrix Matrix::rotation(double radians) {
    const double cs = std::cos(radians), sn = std::sin(radians);
    return {cs, sn, -sn, cs, 0, 0};
}

void Matrix::concat(const Matrix& m) {
    // The six results are worked out before any field is written, as later lines still need the
    // old values, and m may be this same matrix.
    const double na = a * m.a + b * m.c;
    const double nb = a * m.b + b * m.d;
    const double nc = c * m.a + d * m.c;
    const double nd = c * m.b + d * m.d;
    const double ntx = tx * m.a + ty * m.c + m.tx;
    const double nty = tx * m.b + ty * m.d + m.ty;
    a = na;
    b = nb;
    c = nc;
    d = nd;
    tx = ntx;
    ty = nty;
}

// Same result as concat(scaling(sx, sy)): a, c and tx feed x, while b, d and ty feed y.
void Matrix::scale(double sx, double sy) {
    a *= sx;
    c *= sx;
    tx *= sx;
    b *= sy;
    d *= sy;
    ty *= sy;
}

void Matrix::rotate(double radians) {
    concat(rotation(radians));
}

void Matrix::invert() {
    const double det = a * d - b * c;
    if (det == 0 || !std::isfinite(det)) {
        // Nothing maps back from a collapsed transform: every point becomes "nowhere", so hit tests
        // through it fail instead of landing on the origin.
        const double nan = std::numeric_limits<double>::quiet_NaN();
        *this = Matrix(nan, nan, nan, nan, nan, nan);
        return;
    }
    const double na = d / det, nb = -b / det, nc = -c / det, nd = a / det;
    // The offset has to pass through the inverted linear part. With scale 2 and tx 10, na is 0.5
    // and ntx is -5, so 10 maps back to 0.
    const double ntx = -(na * tx + nc * ty);
    const double nty = -(nb * tx + nd * ty);
    *this = Matrix(na, nb, nc, nd, ntx, nty);
}

Rect Matrix::transformRect(const Rect& r) const {
    const Point p[4] = {transformPoint(r.x, r.y), transformPoint(r.right(), r.y),
                        transformPoint(r.x, r.bottom()), transformPoint(r.right(), r.bottom())};
    // Starting from a real corner instead of zero keeps the origin out of the bounds. A 4 by 2
    // rectangle at the origin, turned a quarter, spans x -2 to 0 and y 0 to 4.
    double l = p[0].x, t = p[0].y, rr = p[0].x, bb = p[0].y;
    for (const auto& q : p) {
        l = std::min(l, q.x);
        t = std::min(t, q.y);
        rr = std::max(rr, q.x);
        bb = std::max(bb, q.y);
    }
    return {l, t, rr - l, bb - t};
}

bool Matrix::isAxisAligned() const {
    constexpr double eps = 1e-9;
    // The second case accepts quarter turns, where the axes swap; eps absorbs the rounding of sine
    // and cosine.
    return (std::abs(b) < eps && std::abs(c) < eps) || (std::abs(a) < eps && std::abs(d) < eps);
}

double Matrix::maxScale() const {
    return std::max(std::hypot(a, b), std::hypot(c, d));
}

}  // namespace engine
