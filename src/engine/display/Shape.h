#pragma once
#include <cstdint>
#include <vector>

#include "engine/display/DisplayObject.h"
#include "engine/display/Point.h"
#include "engine/render/Vertex.h"

namespace engine {

// Vector drawing built from commands, like a pen: choose a fill (and an outline), then draw
// rectangles, rounded rectangles, circles, ellipses and polygons. Each figure keeps the fill and
// line style that were current when it was drawn. A touch hits the figures' actual outlines (the
// inside of a polygon, the rounded corners, the circle), never the empty part of the bounding box.
// The triangles are built once per change, not per frame.
class Shape : public DisplayObject {
  public:
    Shape();

    // Removes every figure and resets the fill and the line style.
    void clear();
    void beginFill(std::uint32_t color, double alpha = 1);
    // A vertical gradient across each figure's own height.
    void beginGradientFill(std::uint32_t topColor, std::uint32_t bottomColor, double topAlpha = 1,
                           double bottomAlpha = 1);
    // Figures drawn after this are not filled.
    void endFill();
    // An outline of that thickness (units) around the following figures; 0 for none.
    void lineStyle(double thickness = 0, std::uint32_t color = 0x000000, double alpha = 1);

    void drawRect(double x, double y, double width, double height);
    void drawRoundRect(double x, double y, double width, double height, double radius);
    void drawCircle(double cx, double cy, double radius);
    // The ellipse inside the rectangle (x, y, width, height).
    void drawEllipse(double x, double y, double width, double height);
    // A closed polygon, convex or concave (not self-intersecting); fewer than 3 points draw nothing.
    void drawPolygon(std::vector<Point> points);

    int numFigures() const { return static_cast<int>(figures_.size()); }

    Rect boundsWith(const Matrix& m) const override;
    DisplayObject* hitTest(Point local) override;

  protected:
    void draw(Painter& painter, const Matrix& matrix, double alpha) override;

  private:
    enum class Kind { RECT, ROUND_RECT, ELLIPSE, POLYGON };
    struct Fill {
        bool on = false;
        std::uint32_t top = 0, bottom = 0;
        double topAlpha = 1, bottomAlpha = 1;
    };
    struct Line {
        double thickness = 0;
        std::uint32_t color = 0;
        double alpha = 1;
    };
    struct Figure {
        Kind kind;
        Rect box;                    // rectangle, round rectangle or ellipse box; bounds of a polygon
        double radius;               // round rectangle corner radius
        std::vector<Point> outline;  // closed outline, counter-clockwise or clockwise
        Fill fill;
        Line line;
    };
    void addFigure(Kind kind, const Rect& box, double radius, std::vector<Point> outline);
    bool figureContains(const Figure& f, Point p) const;
    void rebuild();

    std::vector<Figure> figures_;
    Fill fill_;
    Line line_;
    bool dirty_ = false;
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace engine
