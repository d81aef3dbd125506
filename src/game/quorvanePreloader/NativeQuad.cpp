#include "game/quorvanePreloader/NativeQuad.h"

namespace tallyhaven {

NativeQuad::NativeQuad(double width, double height, std::uint32_t topColor, std::uint32_t bottomColor,
                       double topAlpha, double bottomAlpha)
    : engine::Quad(width, height, topColor) {
    setVertexColors(topColor, bottomColor);
    // Corners 0 and 1 are the top edge, 2 and 3 the bottom.
    setVertexAlpha(0, topAlpha);
    setVertexAlpha(1, topAlpha);
    setVertexAlpha(2, bottomAlpha);
    setVertexAlpha(3, bottomAlpha);
}

}  // namespace tallyhaven
