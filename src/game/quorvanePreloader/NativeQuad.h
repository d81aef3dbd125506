#pragma once
#include <cstdint>

#include "engine/display/Quad.h"

namespace tallyhaven {

// A rectangle of the native layer filled with a vertical gradient from its top edge to its bottom.
class NativeQuad : public engine::Quad {
  public:
    NativeQuad(double width, double height, std::uint32_t topColor = 0x000000,
               std::uint32_t bottomColor = 0x000000, double topAlpha = 1, double bottomAlpha = 1);
};

}  // namespace tallyhaven
