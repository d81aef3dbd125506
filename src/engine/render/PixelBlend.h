#pragma once
#include <cstdint>

namespace engine {

// The software rasteriser's inner loops: spans of a target of 0xAARRGGBB words whose colour is
// premultiplied by alpha (an opaque target, as a window's picture is, has alpha 255 everywhere).
//
// Every blend is exact: a channel becomes round((source * a + target * (255 - a)) / 255), so the
// same pixels come out whatever path draws them. On x86-64 the spans go four pixels at a time
// through SSE2; elsewhere (and as the reference the fast path is tested against) they go one by
// one through the plain loops of PixelBlend::Plain.
class PixelBlend {
  public:
    // A vertex colour laid over texels: each channel and the alpha 0..255; white and opaque
    // leaves the texels as they are.
    struct Tint {
        std::uint32_t r = 255, g = 255, b = 255, a = 255;
        bool plain() const { return r == 255 && g == 255 && b == 255 && a == 255; }
    };

    // One colour (straight, 0..255 a channel) over n pixels.
    static void colourOver(std::uint32_t* target, int n, const Tint& colour);
    // Texels of a decoded picture (R, G, B, A bytes with straight alpha, read as one word each)
    // over n pixels, tinted.
    static void texelsOver(std::uint32_t* target, const std::uint32_t* texels, int n, const Tint& tint);
    // Texels of a drawn picture, in the target's own format (premultiplied 0xAARRGGBB), over n
    // pixels: they blend exactly as the same picture with its alpha divided out would.
    static void premultipliedOver(std::uint32_t* target, const std::uint32_t* texels, int n,
                                  const Tint& tint);

    // A premultiplied 0xAARRGGBB word as the straight R, G, B, A bytes of a decoded picture.
    static std::uint32_t straightTexel(std::uint32_t premultiplied);

    // The same, a pixel at a time: what the fast path must equal.
    struct Plain {
        static void colourOver(std::uint32_t* target, int n, const Tint& colour);
        static void texelsOver(std::uint32_t* target, const std::uint32_t* texels, int n, const Tint& tint);
        static void premultipliedOver(std::uint32_t* target, const std::uint32_t* texels, int n,
                                      const Tint& tint);
    };
};

}  // namespace engine
