/*
 * Draws a rectangle without a texture, with a colour and an alpha for each corner. The setters
 * compare with the stored values first and return when nothing changes; otherwise updateVertices()
 * rebuilds the vertices that draw() and isOpaque() read. Corners are numbered top left, top right,
 * bottom left, bottom right throughout.
 */
#include "engine/display/Quad.h"

#include <algorithm>
#include <stdexcept>

#include "engine/render/Painter.h"

namespace engine {

namespace {
constexpr int QUAD_INDICES[6] = {0, 1, 2, 1, 3, 2};

void checkCorner(int corner) {
    if (corner < 0 || corner > 3) throw std::out_of_range("A quad has corners 0 to 3");
}
}  // namespace

Quad::Quad(double width, double height, std::uint32_t color) : w_(width), h_(height) {
    colors_.fill(color);
    updateVertices();
}

void Quad::setColor(std::uint32_t color) {
    // Corner alphas are kept, as colours and alphas are stored apart.
    setVertexColors(color, color, color, color);
}

void Quad::setVertexColors(std::uint32_t top, std::uint32_t bottom) {
    setVertexColors(top, top, bottom, bottom);
}

void Quad::setVertexColors(std::uint32_t topLeft, std::uint32_t topRight, std::uint32_t bottomLeft,
                           std::uint32_t bottomRight) {
    const std::array<std::uint32_t, 4> c{topLeft, topRight, bottomLeft, bottomRight};
    if (c == colors_) return;
    colors_ = c;
    updateVertices();
}

void Quad::setVertexColor(int corner, std::uint32_t color) {
    // Must come before the array is indexed, which has no check of its own.
    checkCorner(corner);
    if (colors_[corner] == color) return;
    colors_[corner] = color;
    updateVertices();
}

void Quad::setVertexAlpha(int corner, double alpha) {
    checkCorner(corner);
    // Clamped before the comparison, so 1.5 on a corner already at 1 changes nothing.
    alpha = std::clamp(alpha, 0.0, 1.0);
    if (alphas_[corner] == alpha) return;
    alphas_[corner] = alpha;
    updateVertices();
}

void Quad::setSize(double width, double height) {
    if (width == w_ && height == h_) return;
    w_ = width;
    h_ = height;
    updateVertices();
    // The size alters the bounds, which colours and alphas do not, so this is the one setter that
    // needs it.
    markTransformChanged();
}

void Quad::updateVertices() {
    const float xs[4] = {0, float(w_), 0, float(w_)};
    const float ys[4] = {0, 0, float(h_), float(h_)};
    for (int i = 0; i < 4; ++i) {
        Vertex& v = vertices_[i];
        v.x = xs[i];
        v.y = ys[i];
        // 0xFF8000 splits into red 255, green 128 and blue 0.
        v.r = (colors_[i] >> 16) & 0xFF;
        v.g = (colors_[i] >> 8) & 0xFF;
        v.b = colors_[i] & 0xFF;
        // Adding 0.5 rounds to nearest: 0.5 gives 128, and 1 gives 255.5, cut to 255, so the byte
        // cannot overflow.
        v.a = static_cast<std::uint8_t>(alphas_[i] * 255 + 0.5);
    }
    markContentChanged();
}

Rect Quad::boundsWith(const Matrix& m) const {
    return m.transformRect({0, 0, w_, h_});
}

void Quad::draw(Painter& painter, const Matrix& matrix, double alpha) {
    painter.drawTriangles(vertices_.data(), 4, QUAD_INDICES, 6, matrix, alpha, nullptr);
}

bool Quad::isOpaque() const {
    // Tests the rounded bytes that are drawn: an alpha of 0.999 becomes 255 and counts as opaque,
    // 0.998 becomes 254 and does not.
    return std::all_of(vertices_.begin(), vertices_.end(), [](const Vertex& v) { return v.a == 255; });
}

}  // namespace engine
