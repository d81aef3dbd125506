#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "engine/render/BoxBlur.h"

using engine::boxBlur;

namespace {

// The blur as it is defined: each value the rounded-down mean of the window around it, the edge
// values standing in beyond the edges.
std::vector<std::uint8_t> byDefinition(const std::vector<std::uint8_t>& in, int w, int h, int radius,
                                       bool alongRows) {
    std::vector<std::uint8_t> out(in.size());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            int sum = 0;
            for (int k = -radius; k <= radius; ++k) {
                const int sx = alongRows ? std::clamp(x + k, 0, w - 1) : x;
                const int sy = alongRows ? y : std::clamp(y + k, 0, h - 1);
                sum += in[std::size_t(sy) * w + sx];
            }
            out[std::size_t(y) * w + x] = std::uint8_t(sum / (2 * radius + 1));
        }
    return out;
}

}  // namespace

TEST(BoxBlur, RowsAndColumnsGiveTheMeansOfTheirWindows) {
    struct Case {
        int width, height, radius;
    };
    // Windows narrower and wider than the plane, and planes of one row or one column.
    const Case cases[] = {{17, 9, 1}, {9, 17, 4}, {5, 3, 7}, {1, 12, 2}, {12, 1, 2}, {64, 40, 20}};
    std::mt19937 random(7);
    for (const Case& c : cases) {
        for (const bool alongRows : {true, false}) {
            SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " radius " << c.radius
                                            << (alongRows ? " rows" : " columns"));
            std::vector<std::uint8_t> plane(std::size_t(c.width) * c.height);
            // Mostly the extremes a silhouette holds, with some values between.
            for (auto& v : plane) v = std::uint8_t(random() % 3 == 0 ? random() % 256 : (random() % 2) * 255);
            const auto expected = byDefinition(plane, c.width, c.height, c.radius, alongRows);
            boxBlur(plane.data(), c.width, c.height, c.radius, alongRows);
            EXPECT_EQ(plane, expected);
        }
    }
}
