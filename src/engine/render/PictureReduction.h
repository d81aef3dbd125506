#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// A part of a picture averaged down by footprints given in 64ths of a texel, for drawing it much
// smaller than it is stored: each pixel of the result stands for the source texels a pixel centred
// on it covers, colour weighted by alpha (transparent texels lend it none) and alpha averaged.
// The result is straight-alpha RGBA bytes.
class PictureReduction {
  public:
    // Where the texels are: straight R, G, B, A bytes, or the premultiplied 0xAARRGGBB words a
    // render target draws into; `stride` bytes a row.
    struct Source {
        const std::uint8_t* base;
        std::size_t stride;
        bool premultiplied;
    };
    struct Result {
        int width = 0, height = 0;
        std::vector<std::uint8_t> pixels;
    };

    // The part (x, y, w, h) of `source` with footprints fx / 64 and fy / 64 texels a pixel.
    static void reduce(const Source& source, int x, int y, int w, int h, int fx, int fy, Result& out);

    // The same, a pixel at a time: what the quick way must equal.
    struct Plain {
        static void reduce(const Source& source, int x, int y, int w, int h, int fx, int fy, Result& out);
    };
};

}  // namespace engine
