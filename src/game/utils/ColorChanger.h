#pragma once
#include <cstdint>

namespace tallyhaven {

// Colour arithmetic shared by the views: darker shades for shadows and pressed states.
class ColorChanger {
  public:
    ColorChanger() = delete;

    // Multiplies each of the red, green and blue bytes of a 0xRRGGBB colour by the factor, drops
    // the fraction and puts the three back together. The views only darken (factors below 1); a
    // factor above 1 is not clamped, so a channel that passes 255 spills into its neighbour. A
    // negative factor counts as 0.
    static std::uint32_t changeBrightness(std::uint32_t color, double factor);
};

}  // namespace tallyhaven
