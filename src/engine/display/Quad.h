#pragma once
#include <array>
#include <cstdint>

#include "engine/display/DisplayObject.h"
#include "engine/render/Vertex.h"

namespace engine {

// A rectangle of flat colour, or with a colour (and alpha) per corner, which draws vertical
// gradients. Corners are numbered 0 top left, 1 top right, 2 bottom left, 3 bottom right.
class Quad : public DisplayObject {
  public:
    Quad(double width, double height, std::uint32_t color = 0xFFFFFF);

    // The same colour on every corner.
    void setColor(std::uint32_t color);
    std::uint32_t color() const { return colors_[0]; }
    // A vertical gradient: top corners in `top`, bottom corners in `bottom`.
    void setVertexColors(std::uint32_t top, std::uint32_t bottom);
    void setVertexColors(std::uint32_t topLeft, std::uint32_t topRight, std::uint32_t bottomLeft,
                         std::uint32_t bottomRight);
    void setVertexColor(int corner, std::uint32_t color);
    std::uint32_t vertexColor(int corner) const { return colors_.at(corner); }
    void setVertexAlpha(int corner, double alpha);
    double vertexAlpha(int corner) const { return alphas_.at(corner); }
    // Changes the rectangle itself (not the scale).
    void setSize(double width, double height);
    double quadWidth() const { return w_; }
    double quadHeight() const { return h_; }

    Rect boundsWith(const Matrix& m) const override;
    bool isOpaque() const override;
    bool drawsOneLayer() const override { return true; }

  protected:
    void draw(Painter& painter, const Matrix& matrix, double alpha) override;

  private:
    void updateVertices();
    double w_, h_;
    std::array<std::uint32_t, 4> colors_;
    std::array<double, 4> alphas_{1, 1, 1, 1};
    std::array<Vertex, 4> vertices_;
};

}  // namespace engine
