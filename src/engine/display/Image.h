#pragma once
#include <array>
#include <cstdint>
#include <memory>

#include "engine/display/DisplayObject.h"
#include "engine/render/Vertex.h"

namespace engine {

class Texture;

// Draws a texture at its size in units, tinted by a colour (white = as it is).
class Image : public DisplayObject {
  public:
    explicit Image(std::shared_ptr<Texture> texture);
    ~Image() override;

    // Takes the new texture's size.
    void setTexture(std::shared_ptr<Texture> texture);
    const std::shared_ptr<Texture>& texture() const { return texture_; }
    void setColor(std::uint32_t color);
    std::uint32_t color() const { return color_; }

    Rect boundsWith(const Matrix& m) const override;
    bool isOpaque() const override;
    bool drawsOneLayer() const override { return true; }

  protected:
    void draw(Painter& painter, const Matrix& matrix, double alpha) override;

  private:
    void updateVertices();
    std::shared_ptr<Texture> texture_;
    std::uint32_t color_ = 0xFFFFFF;
    double w_ = 0, h_ = 0;
    std::array<Vertex, 4> vertices_;
};

}  // namespace engine
