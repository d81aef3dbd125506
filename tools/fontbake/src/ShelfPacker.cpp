/*
 * Finds positions for glyph boxes by trying atlas sizes from small to large and taking the first
 * on which the whole set fits. pack chooses the order and the sizes, and tryPack fills one size
 * shelf by shelf.
 */
#include "ShelfPacker.h"

#include <algorithm>
#include <numeric>
#include <stdexcept>
#include <string>

namespace tallyhaven::fontbake {

// Sorts indices rather than the boxes, so the caller still finds each box at its old place in the
// vector.
std::pair<int, int> ShelfPacker::pack(std::vector<Box>& boxes, int padding, int maxSide) {
    if (padding < 0) throw std::invalid_argument("padding must not be negative");
    std::vector<std::size_t> order(boxes.size());
    std::iota(order.begin(), order.end(), 0);
    // Tallest first keeps the shelves full; the index breaks ties so the layout is the same every run.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        if (boxes[a].height != boxes[b].height) return boxes[a].height > boxes[b].height;
        return boxes[a].width > boxes[b].width;
    });

    // Candidates by growing area; of two with the same area the squarer comes first.
    std::vector<std::pair<int, int>> sizes;
    // Each width is paired with half its height and its full height, never below 16: 32 gives
    // 32x16 and 32x32. A maxSide of 100 stops at 64.
    for (int w = 16; w <= maxSide; w *= 2)
        for (int h = w / 2; h <= w; h *= 2) sizes.emplace_back(w, std::max(h, 16));
    std::stable_sort(sizes.begin(), sizes.end(), [](const auto& a, const auto& b) {
        const long long areaA = 1LL * a.first * a.second, areaB = 1LL * b.first * b.second;
        if (areaA != areaB) return areaA < areaB;
        return a.first - a.second < b.first - b.second;
    });
    // A failed attempt leaves some positions behind, but the next one writes them anew.
    for (const auto& [w, h] : sizes)
        if (tryPack(boxes, order, padding, w, h)) return {w, h};
    throw std::runtime_error("the glyphs do not fit in a " + std::to_string(maxSide) + " px atlas");
}

// Fills shelves left to right, top to bottom. With padding 2 and width 32, two 14x10 boxes land at
// (2, 2) and (2, 14), as the second would need 18 + 14 + 2 = 34 columns.
bool ShelfPacker::tryPack(std::vector<Box>& boxes, const std::vector<std::size_t>& order, int padding,
                          int width, int height) {
    int x = padding, y = padding, shelfHeight = 0;
    for (std::size_t index : order) {
        Box& box = boxes[index];
        if (box.width == 0 || box.height == 0) {
            box.x = box.y = 0;
            continue;
        }
        // Too wide even for an empty shelf, so starting a new one would not help.
        if (box.width + 2 * padding > width) return false;
        if (x + box.width + padding > width) {  // start a new shelf
            y += shelfHeight + padding;
            x = padding;
            shelfHeight = 0;
        }
        if (y + box.height + padding > height) return false;
        box.x = x;
        box.y = y;
        x += box.width + padding;
        shelfHeight = std::max(shelfHeight, box.height);
    }
    return true;
}

}  // namespace tallyhaven::fontbake
