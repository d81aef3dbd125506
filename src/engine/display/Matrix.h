#pragma once
#include "engine/display/Point.h"
#include "engine/display/Rect.h"

namespace engine {

// A 2D affine transform: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
// Composition reads in the order the transforms are applied: m.concat(n) means "m, then n".
class Matrix {
  public:
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    Matrix() = default;
    Matrix(double a_, double b_, double c_, double d_, double tx_, double ty_)
        : a(a_), b(b_), c(c_), d(d_), tx(tx_), ty(ty_) {}

    static Matrix translation(double x, double y) { return {1, 0, 0, 1, x, y}; }
    static Matrix scaling(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }
    static Matrix rotation(double radians);

    void identity() { *this = Matrix(); }
    // This transform followed by m.
    void concat(const Matrix& m);
    Matrix concatenated(const Matrix& m) const {
        Matrix r = *this;
        r.concat(m);
        return r;
    }
    void translate(double x, double y) {
        tx += x;
        ty += y;
    }
    void scale(double sx, double sy);
    void rotate(double radians);
    // Inverts in place; a degenerate matrix (zero scale) becomes a transform to a single point.
    void invert();
    Matrix inverted() const {
        Matrix r = *this;
        r.invert();
        return r;
    }

    Point transformPoint(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Point transformPoint(double x, double y) const { return transformPoint(Point{x, y}); }
    // The axis-aligned bounds of the transformed rectangle.
    Rect transformRect(const Rect& r) const;

    // True when the transform keeps rectangles axis-aligned (no rotation or skew).
    bool isAxisAligned() const;
    // The larger of the two axis scale factors (how many target units one local unit spans).
    double maxScale() const;

    friend bool operator==(const Matrix&, const Matrix&) = default;
};

}  // namespace engine
