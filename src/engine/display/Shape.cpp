/*
 * Records figures as outlines with the fill and line in force when each was added, and turns them
 * into triangles only when they are drawn. The draw methods build an outline and hand it to
 * addFigure, which sets dirty_; the next draw() then has rebuild() fill the shared vertex and
 * index lists. Bounds and hit tests work from the recorded figures instead, so they are right even
 * before the first drawing. A style has to be set before the figure it is meant for, since later
 * changes leave recorded figures alone.
 */
#include "engine/display/Shape.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/display/Triangulator.h"
#include "engine/render/Painter.h"

namespace engine {

namespace {

// Corners on a quarter circle, fine enough to look round when drawn twice as large.
int arcSegments(double radius, double angle) {
    // About one segment for every 1.5 units of arc: a quarter circle of radius 10 is 15.7 long,
    // which gives 11. The limits keep tiny arcs from collapsing into one line and huge ones from
    // costing too many corners.
    return std::clamp(static_cast<int>(std::ceil(radius * angle / 1.5)), 2, 32);
}

std::uint8_t channel(std::uint32_t c, int shift) {
    return static_cast<std::uint8_t>((c >> shift) & 0xFF);
}

// Blends each channel by itself, so no carry runs from one into the next as long as t stays within
// 0 to 1. Halfway from 0x00 to 0xFF is 127.5, rounded to 0x80.
std::uint32_t mix(std::uint32_t a, std::uint32_t b, double t) {
    auto ch = [&](int s) {
        return static_cast<std::uint32_t>(std::lround(channel(a, s) + (channel(b, s) - channel(a, s)) * t))
               << s;
    };
    return ch(16) | ch(8) | ch(0);
}

double distanceToSegment(Point p, Point a, Point b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double len2 = dx * dx + dy * dy;
    // A segment of no length has no direction to project on; t = 0 then measures the distance to
    // its single point.
    double t = len2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

}  // namespace

Shape::Shape() = default;

// Forgets the styles too: after this, figures are dropped until a fill or a line is set again.
void Shape::clear() {
    figures_.clear();
    fill_ = Fill{};
    line_ = Line{};
    dirty_ = true;
    markContentChanged();
}

void Shape::beginFill(std::uint32_t color, double alpha) {
    beginGradientFill(color, color, alpha, alpha);
}

void Shape::beginGradientFill(std::uint32_t topColor, std::uint32_t bottomColor, double topAlpha,
                              double bottomAlpha) {
    fill_ =
        Fill{true, topColor, bottomColor, std::clamp(topAlpha, 0.0, 1.0), std::clamp(bottomAlpha, 0.0, 1.0)};
}

void Shape::endFill() {
    fill_ = Fill{};
}

void Shape::lineStyle(double thickness, std::uint32_t color, double alpha) {
    line_ = Line{std::max(0.0, thickness), color, std::clamp(alpha, 0.0, 1.0)};
}

// Keeps copies of the current fill and line with the figure, so one shape can hold figures of
// different styles.
void Shape::addFigure(Kind kind, const Rect& box, double radius, std::vector<Point> outline) {
    if (!fill_.on && line_.thickness <= 0) return;  // nothing would be drawn or hit
    figures_.push_back(Figure{kind, box, radius, std::move(outline), fill_, line_});
    dirty_ = true;
    markContentChanged();
}

void Shape::drawRect(double x, double y, double w, double h) {
    // A negative size extends to the left of x: x = 10 with w = -4 becomes x = 6 with w = 4. The
    // corner must move before the sign is turned.
    if (w < 0) x += w, w = -w;
    if (h < 0) y += h, h = -h;
    addFigure(Kind::RECT, {x, y, w, h}, 0, {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}});
}

void Shape::drawRoundRect(double x, double y, double w, double h, double radius) {
    if (w < 0) x += w, w = -w;
    if (h < 0) y += h, h = -h;
    // Two corners share each side, so the radius stops at half the shorter one: a 20 by 10 box
    // asked for 8 gets 5.
    const double r = std::clamp(radius, 0.0, std::min(w, h) / 2);
    if (r <= 0) return drawRect(x, y, w, h);
    std::vector<Point> o;
    const int seg = arcSegments(r, std::numbers::pi / 2);
    // Centres go clockwise from the top right, matching the angles below: with y pointing down,
    // corner 0 sweeps from straight up (-90 degrees) to the right (0). Each arc includes both its
    // ends, and the straight sides arise between the end of one arc and the start of the next.
    const Point centres[4] = {{x + w - r, y + r}, {x + w - r, y + h - r}, {x + r, y + h - r}, {x + r, y + r}};
    for (int corner = 0; corner < 4; ++corner) {
        const double start = -std::numbers::pi / 2 + corner * std::numbers::pi / 2;
        for (int i = 0; i <= seg; ++i) {
            const double a = start + (std::numbers::pi / 2) * i / seg;
            o.push_back({centres[corner].x + r * std::cos(a), centres[corner].y + r * std::sin(a)});
        }
    }
    addFigure(Kind::ROUND_RECT, {x, y, w, h}, r, std::move(o));
}

void Shape::drawCircle(double cx, double cy, double radius) {
    drawEllipse(cx - radius, cy - radius, 2 * radius, 2 * radius);
}

void Shape::drawEllipse(double x, double y, double w, double h) {
    if (w < 0) x += w, w = -w;
    if (h < 0) y += h, h = -h;
    // figureContains divides by both radii, so an ellipse without an area must never be recorded.
    if (w <= 0 || h <= 0) return;
    const double rx = w / 2, ry = h / 2;
    const int seg = std::clamp(4 * arcSegments(std::max(rx, ry), std::numbers::pi / 2), 12, 128);
    std::vector<Point> o;
    o.reserve(static_cast<std::size_t>(seg));
    // Stops before the full turn: outlines are closed by joining the last corner to the first, so
    // the start is not repeated.
    for (int i = 0; i < seg; ++i) {
        const double a = 2 * std::numbers::pi * i / seg;
        o.push_back({x + rx + rx * std::cos(a), y + ry + ry * std::sin(a)});
    }
    addFigure(Kind::ELLIPSE, {x, y, w, h}, 0, std::move(o));
}

void Shape::drawPolygon(std::vector<Point> points) {
    // Repeated corners (and a closing copy of the first) carry no shape.
    std::vector<Point> o;
    for (const Point& p : points)
        if (o.empty() || !(o.back() == p)) o.push_back(p);
    while (o.size() > 1 && o.front() == o.back()) o.pop_back();
    // Fewer than three corners left enclose nothing, so the call records no figure, not even for
    // the line.
    if (o.size() < 3) return;
    double l = o[0].x, t = o[0].y, r = l, b = t;
    for (const Point& p : o) {
        l = std::min(l, p.x);
        t = std::min(t, p.y);
        r = std::max(r, p.x);
        b = std::max(b, p.y);
    }
    addFigure(Kind::POLYGON, {l, t, r - l, b - t}, 0, std::move(o));
}

Rect Shape::boundsWith(const Matrix& m) const {
    bool any = false;
    double l = 0, t = 0, r = 0, b = 0;
    for (const Figure& f : figures_) {
        // The line is centred on the outline, so half its thickness lies on either side.
        const double pad = f.line.thickness / 2;
        const Rect box{f.box.x - pad, f.box.y - pad, f.box.width + 2 * pad, f.box.height + 2 * pad};
        Rect tb;
        if (m.isAxisAligned() || f.kind == Kind::RECT) {
            tb = m.transformRect(box);
        } else {
            // A turned curve is bounded by its outline, not by its turned box.
            const Point p0 = m.transformPoint(f.outline[0]);
            double fl = p0.x, ft = p0.y, fr = p0.x, fb = p0.y;
            for (const Point& p : f.outline) {
                const Point q = m.transformPoint(p);
                fl = std::min(fl, q.x);
                ft = std::min(ft, q.y);
                fr = std::max(fr, q.x);
                fb = std::max(fb, q.y);
            }
            const double s = pad * m.maxScale();
            tb = {fl - s, ft - s, fr - fl + 2 * s, fb - ft + 2 * s};
        }
        // The first box is taken as it is; merging it with the zeros above would pull the origin
        // into the bounds.
        if (!any) {
            l = tb.x, t = tb.y, r = tb.right(), b = tb.bottom();
            any = true;
        } else {
            l = std::min(l, tb.x), t = std::min(t, tb.y), r = std::max(r, tb.right()),
            b = std::max(b, tb.bottom());
        }
    }
    if (!any) return DisplayObject::boundsWith(m);
    return {l, t, r - l, b - t};
}

bool Shape::figureContains(const Figure& f, Point p) const {
    switch (f.kind) {
        case Kind::RECT:
            return p.x >= f.box.x && p.y >= f.box.y && p.x <= f.box.right() && p.y <= f.box.bottom();
        case Kind::ROUND_RECT: {
            if (p.x < f.box.x || p.y < f.box.y || p.x > f.box.right() || p.y > f.box.bottom()) return false;
            const double r = f.radius;
            // Moves the point to the nearest place in the box spanned by the four corner centres,
            // and compares that distance with the radius. In a 20 by 20 box at the origin with
            // radius 5, the point (1, 1) goes to (5, 5): 16 + 16 is more than 25, so it lies
            // outside the rounding.
            const double cx = std::clamp(p.x, f.box.x + r, f.box.right() - r);
            const double cy = std::clamp(p.y, f.box.y + r, f.box.bottom() - r);
            return (p.x - cx) * (p.x - cx) + (p.y - cy) * (p.y - cy) <= r * r;
        }
        case Kind::ELLIPSE: {
            const double rx = f.box.width / 2, ry = f.box.height / 2;
            const double dx = (p.x - f.box.x - rx) / rx, dy = (p.y - f.box.y - ry) / ry;
            return dx * dx + dy * dy <= 1;
        }
        case Kind::POLYGON:
            return Triangulator::contains(f.outline, p);
    }
    return false;
}

// Tries the last figure first, though a hit on any of them gives this same object. A figure with
// only a line is hit on the line and not in its hollow middle; the touch areas count only when no
// figure was hit.
DisplayObject* Shape::hitTest(Point local) {
    if (!visible() || !touchable()) return nullptr;
    for (auto it = figures_.rbegin(); it != figures_.rend(); ++it) {
        const Figure& f = *it;
        if (f.fill.on && figureContains(f, local)) return this;
        if (f.line.thickness > 0) {
            const auto& o = f.outline;
            for (std::size_t i = 0; i < o.size(); ++i)
                if (distanceToSegment(local, o[i], o[(i + 1) % o.size()]) <= f.line.thickness / 2)
                    return this;
        }
    }
    return hitsTouchArea(local) || hitsGrownArea(local) ? this : nullptr;
}

// Makes all figures anew into one pair of lists. Indices count from the start of the whole vertex
// list, hence the base taken before each fill and each line. Within a figure the line comes after
// the fill, and later figures come after both.
void Shape::rebuild() {
    dirty_ = false;
    vertices_.clear();
    indices_.clear();
    for (const Figure& f : figures_) {
        const auto& o = f.outline;
        const int n = static_cast<int>(o.size());
        if (f.fill.on) {
            const int base = static_cast<int>(vertices_.size());
            for (const Point& p : o) {
                // How far down the figure's box the corner lies, which picks its colour and alpha
                // in the gradient. A figure without height takes the top colour throughout.
                const double t = f.box.height > 0 ? std::clamp((p.y - f.box.y) / f.box.height, 0.0, 1.0) : 0;
                const std::uint32_t c = mix(f.fill.top, f.fill.bottom, t);
                const double a = f.fill.topAlpha + (f.fill.bottomAlpha - f.fill.topAlpha) * t;
                vertices_.push_back(Vertex{float(p.x), float(p.y), channel(c, 16), channel(c, 8),
                                           channel(c, 0), static_cast<std::uint8_t>(std::lround(a * 255)), 0,
                                           0});
            }
            if (f.kind == Kind::POLYGON) {
                Triangulator::triangulate(o, indices_, base);
            } else {
                // A convex outline as a zig-zag strip from its topmost corner down both sides: the
                // triangles lie across the figure like slats, which software targets fill fastest.
                int top = 0;
                for (int i = 1; i < n; ++i)
                    if (o[i].y < o[top].y) top = i;
                int l = top, r = top;
                // Wraps any corner number into the outline, also negative ones, as l counts down
                // past 0: with 4 corners, -1 is corner 3.
                auto at = [&](int i) { return base + ((i % n) + n) % n; };
                bool left = true;
                // n corners need n - 2 triangles. l and r are the last corners used on each side,
                // and each step joins them to the next corner of one side in turn. With 4 corners
                // and the top at 0 this gives (3, 0, 1), then (3, 1, 2).
                for (int made = 0; made < n - 2; ++made, left = !left) {
                    if (made == 0) {
                        indices_.insert(indices_.end(), {at(top - 1), at(top), at(top + 1)});
                        --l;
                        ++r;
                    } else if (left) {
                        indices_.insert(indices_.end(), {at(l), at(r), at(l - 1)});
                        --l;
                    } else {
                        indices_.insert(indices_.end(), {at(l), at(r), at(r + 1)});
                        ++r;
                    }
                }
            }
        }
        if (f.line.thickness > 0) {
            // A ring of quads along the outline, with mitred corners (limited for sharp ones).
            const double half = f.line.thickness / 2;
            // Turns the normals to the inside whichever way round the outline runs, so that outer
            // and inner below keep their meaning.
            const double wind = Triangulator::signedArea2(o) >= 0 ? 1 : -1;
            const int base = static_cast<int>(vertices_.size());
            const std::uint8_t la = static_cast<std::uint8_t>(std::lround(f.line.alpha * 255));
            for (int i = 0; i < n; ++i) {
                const Point prev = o[(i + n - 1) % n], cur = o[i], next = o[(i + 1) % n];
                auto normal = [&](Point a, Point b) {
                    const double dx = b.x - a.x, dy = b.y - a.y, len = std::hypot(dx, dy);
                    return len > 0 ? Point{-dy / len * wind, dx / len * wind} : Point{0, 0};
                };
                // The corner is moved along the middle of both edges' normals, and further the
                // sharper it is, to keep the line's width along the edges. At a right angle
                // cosHalf is 0.707, so a half thickness of 1 moves it 1.41. Below a cosine of 0.25
                // the move stays at 4 times the half, or a needle-sharp corner would shoot far
                // out.
                const Point n0 = normal(prev, cur), n1 = normal(cur, next);
                Point mdir{n0.x + n1.x, n0.y + n1.y};
                const double mlen = std::hypot(mdir.x, mdir.y);
                double scale = half;
                if (mlen > 1e-9) {
                    mdir = {mdir.x / mlen, mdir.y / mlen};
                    const double cosHalf = mdir.x * n0.x + mdir.y * n0.y;
                    scale = cosHalf > 0.25 ? half / cosHalf : half * 4;
                } else {
                    // The edges double back on themselves and their normals cancel out, leaving no
                    // middle direction; the first edge's normal stands in.
                    mdir = n0;
                }
                const Point outer{cur.x - mdir.x * scale, cur.y - mdir.y * scale};
                const Point inner{cur.x + mdir.x * scale, cur.y + mdir.y * scale};
                // Outer before inner: corner i owns vertices base + 2i and base + 2i + 1, which
                // the indices below count on.
                for (const Point& p : {outer, inner})
                    vertices_.push_back(Vertex{float(p.x), float(p.y), channel(f.line.color, 16),
                                               channel(f.line.color, 8), channel(f.line.color, 0), la, 0, 0});
            }
            // Two triangles for each edge, the last edge leading back to corner 0. A rectangle's
            // line takes 8 vertices and 24 indices.
            for (int i = 0; i < n; ++i) {
                const int a = base + 2 * i, b = base + 2 * ((i + 1) % n);
                indices_.insert(indices_.end(), {a, b, a + 1, b, b + 1, a + 1});
            }
        }
    }
}

// The triangles stay in the shape's own space, with matrix and alpha handed to the painter, so
// moving or fading the shape needs no rebuild.
void Shape::draw(Painter& painter, const Matrix& matrix, double alpha) {
    if (dirty_) rebuild();
    if (indices_.empty()) return;
    painter.drawTriangles(vertices_.data(), vertices_.size(), indices_.data(), indices_.size(), matrix, alpha,
                          nullptr);
}

}  // namespace engine
