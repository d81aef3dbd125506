#include "engine/render/BoxBlur.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace engine {

void boxBlur(std::uint8_t* plane, int width, int height, int radius, bool alongRows) {
    if (radius <= 0 || width <= 0 || height <= 0) return;
    const int len = alongRows ? width : height, lines = alongRows ? height : width;
    const std::size_t step = alongRows ? 1 : static_cast<std::size_t>(width);
    const std::size_t next = alongRows ? static_cast<std::size_t>(width) : 1;
    const int window = 2 * radius + 1;
    std::vector<int> line(static_cast<std::size_t>(len));
    for (int l = 0; l < lines; ++l) {
        std::uint8_t* first = plane + static_cast<std::size_t>(l) * next;
        for (int i = 0; i < len; ++i) line[i] = first[static_cast<std::size_t>(i) * step];
        // A running sum over the window: the blur costs the same whatever its radius.
        int sum = 0;
        for (int k = -radius; k <= radius; ++k) sum += line[std::clamp(k, 0, len - 1)];
        for (int i = 0; i < len; ++i) {
            first[static_cast<std::size_t>(i) * step] = static_cast<std::uint8_t>(sum / window);
            sum += line[std::min(i + radius + 1, len - 1)] - line[std::max(i - radius, 0)];
        }
    }
}

}  // namespace engine
