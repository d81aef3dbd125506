#pragma once
#include <cstdint>

namespace engine {

// A box blur of one 8-bit plane of `width` x `height` bytes, in place, along its rows or its
// columns: each value becomes the mean of the 2 * radius + 1 around it, rounded down, the edge
// values standing in for what lies beyond the edges. The graphics card's version of the drop
// shadow's blur does the same sums, so both give the same pixels.
void boxBlur(std::uint8_t* plane, int width, int height, int radius, bool alongRows);

}  // namespace engine
