#include "engine/render/BoxBlur.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <vector>

namespace engine {

void boxBlur(std::uint8_t* plane, int width, int height, int radius, bool alongRows) {
    if (radius <= 0 || width <= 0 || height <= 0) return;
    const int window = 2 * radius + 1;
    // Every sum a window can hold, divided once: a look-up instead of a division per value.
    std::vector<std::uint8_t> mean(static_cast<std::size_t>(255 * window + 1));
    for (std::size_t s = 0; s < mean.size(); ++s) mean[s] = static_cast<std::uint8_t>(s / window);
    const std::uint8_t* quotient = mean.data();
    if (alongRows) {
        std::vector<std::uint8_t> line(static_cast<std::size_t>(width));
        for (int y = 0; y < height; ++y) {
            std::uint8_t* row = plane + static_cast<std::size_t>(y) * width;
            std::memcpy(line.data(), row, line.size());
            // A running sum over the window: the blur costs the same whatever its radius.
            int sum = 0;
            for (int k = -radius; k <= radius; ++k) sum += line[std::clamp(k, 0, width - 1)];
            for (int i = 0; i < width; ++i) {
                row[i] = quotient[sum];
                sum += line[std::min(i + radius + 1, width - 1)] - line[std::max(i - radius, 0)];
            }
        }
        return;
    }
    // Along the columns the sums of a whole row of columns run together, row after row, so the
    // plane is read in the order it lies in memory.
    const std::vector<std::uint8_t> source(plane, plane + static_cast<std::size_t>(width) * height);
    auto sourceRow = [&](int y) {
        return source.data() + static_cast<std::size_t>(std::clamp(y, 0, height - 1)) * width;
    };
    std::vector<int> sums(static_cast<std::size_t>(width), 0);
    for (int k = -radius; k <= radius; ++k) {
        const std::uint8_t* r = sourceRow(k);
        for (int x = 0; x < width; ++x) sums[x] += r[x];
    }
    for (int y = 0; y < height; ++y) {
        std::uint8_t* out = plane + static_cast<std::size_t>(y) * width;
        for (int x = 0; x < width; ++x) out[x] = quotient[sums[x]];
        const std::uint8_t* in = sourceRow(y + radius + 1);
        const std::uint8_t* gone = sourceRow(y - radius);
        for (int x = 0; x < width; ++x) sums[x] += in[x] - gone[x];
    }
}

}  // namespace engine
