#pragma once

#include <utility>
#include <vector>

namespace tallyhaven::fontbake {

// Places glyph boxes in rows ("shelves") on the smallest power-of-two atlas that holds them all.
class ShelfPacker {
  public:
    struct Box {
        int width = 0, height = 0;
        int x = 0, y = 0;  // set by pack; empty boxes stay at (0, 0) and take no room
    };

    // Leaves `padding` transparent pixels between boxes and along the atlas edges, so linear filtering
    // never blends a neighbour into a glyph. Returns {width, height} with width >= height; throws
    // std::runtime_error when the boxes do not fit in maxSide × maxSide.
    static std::pair<int, int> pack(std::vector<Box>& boxes, int padding, int maxSide);

  private:
    static bool tryPack(std::vector<Box>& boxes, const std::vector<std::size_t>& order, int padding,
                        int width, int height);
};

}  // namespace tallyhaven::fontbake
