#pragma once
#include <cstdint>

namespace engine {

// A soft shadow drawn under a display object: its silhouette in `color`, moved by the offset and
// softened over `blur` units. Offset and blur are in the object's own units.
struct DropShadow {
    double offsetX = 2;
    double offsetY = 2;
    double blur = 2;
    std::uint32_t color = 0x000000;
    double alpha = 0.5;

    friend bool operator==(const DropShadow&, const DropShadow&) = default;
};

}  // namespace engine
