#pragma once
#include <cstdint>

namespace engine {

// One corner of a triangle as the renderer sends it: position, colour with alpha, texture coordinate
// (0..1 across the whole texture image). Laid out as the renderer's native vertex.
struct Vertex {
    float x = 0, y = 0;
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
    float u = 0, v = 0;
};

}  // namespace engine
