#include "game/utils/ColorChanger.h"

#include <algorithm>

namespace tallyhaven {

std::uint32_t ColorChanger::changeBrightness(std::uint32_t color, double factor) {
    if (!(factor > 0)) return 0;  // also a NaN factor
    const auto scaled = [factor](std::uint32_t channel) {
        // Capped only where the conversion itself would be undefined.
        return static_cast<std::uint32_t>(std::min(static_cast<double>(channel) * factor, 4294967295.0));
    };
    const std::uint32_t r = scaled((color >> 16) & 0xFF);
    const std::uint32_t g = scaled((color >> 8) & 0xFF);
    const std::uint32_t b = scaled(color & 0xFF);
    return (r << 16) | (g << 8) | b;
}

}  // namespace tallyhaven
