/*
 * Draws a texture as one rectangle of two triangles. The corner vertices are kept between frames:
 * a change of texture or colour rebuilds them in updateVertices(), and draw() just passes them to
 * the painter. The image is also registered as a viewer of its texture's data, so adding and
 * removing the viewer must stay paired whenever the texture changes.
 */
#include "engine/display/Image.h"

#include <stdexcept>

#include "engine/display/Texture.h"
#include "engine/render/Painter.h"

namespace engine {

namespace {
// The corners run top left, top right, bottom left, bottom right; both triangles share the
// diagonal from 1 to 2.
constexpr int QUAD_INDICES[6] = {0, 1, 2, 1, 3, 2};
}

Image::Image(std::shared_ptr<Texture> texture) : texture_(std::move(texture)) {
    if (!texture_) throw std::invalid_argument("An image needs a texture");
    texture_->data()->addViewer(this);
    updateVertices();
}

Image::~Image() {
    texture_->data()->removeViewer(this);
}

bool Image::isOpaque() const {
    return texture_->isOpaque();
}

void Image::setTexture(std::shared_ptr<Texture> texture) {
    if (!texture) throw std::invalid_argument("An image needs a texture");
    if (texture == texture_) return;
    // This must come before the assignment, which may drop the last reference to the old texture.
    texture_->data()->removeViewer(this);
    texture_ = std::move(texture);
    texture_->data()->addViewer(this);
    updateVertices();
    markTransformChanged();
}

void Image::setColor(std::uint32_t color) {
    if (color == color_) return;
    color_ = color;
    updateVertices();
}

void Image::updateVertices() {
    w_ = texture_->width();
    h_ = texture_->height();
    const float xs[4] = {0, float(w_), 0, float(w_)};
    const float ys[4] = {0, 0, float(h_), float(h_)};
    const float us[4] = {0, 1, 0, 1};
    const float vs[4] = {0, 0, 1, 1};
    // A tint of 0x3366CC gives each corner red 51, green 102 and blue 204, with full alpha.
    for (int i = 0; i < 4; ++i)
        vertices_[i] = Vertex{xs[i],
                              ys[i],
                              std::uint8_t((color_ >> 16) & 0xFF),
                              std::uint8_t((color_ >> 8) & 0xFF),
                              std::uint8_t(color_ & 0xFF),
                              255,
                              us[i],
                              vs[i]};
    markContentChanged();
}

Rect Image::boundsWith(const Matrix& m) const {
    return m.transformRect({0, 0, w_, h_});
}

void Image::draw(Painter& painter, const Matrix& matrix, double alpha) {
    painter.drawTriangles(vertices_.data(), 4, QUAD_INDICES, 6, matrix, alpha, texture_.get());
}

}  // namespace engine
