#include "engine/render/PixelBlend.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {

namespace {

// Two channels at a time (red with blue, alpha with green); x / 255 rounded as
// (x + 128 + ((x + 128) >> 8)) >> 8, which is exact for every product of two bytes.
inline std::uint32_t blendPixel(std::uint32_t d, std::uint32_t sr, std::uint32_t sg, std::uint32_t sb,
                                std::uint32_t a) {
    const std::uint32_t ia = 255 - a;
    std::uint32_t rb = ((sr << 16) | sb) * a + 0x00800080u + (d & 0x00FF00FFu) * ia;
    std::uint32_t ag = ((255u << 16) | sg) * a + 0x00800080u + ((d >> 8) & 0x00FF00FFu) * ia;
    rb = ((rb + ((rb >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
    ag = ((ag + ((ag >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
    return rb | (ag << 8);
}

inline std::uint32_t tinted(std::uint32_t c, std::uint32_t t) {
    return (c * t + 127) / 255;
}

// One straight texel (0xAABBGGRR) over one target pixel.
inline void texelOver(std::uint32_t& d, std::uint32_t t, const PixelBlend::Tint& tint, bool plain) {
    std::uint32_t r = t & 0xFFu, g = (t >> 8) & 0xFFu, b = (t >> 16) & 0xFFu, a = t >> 24;
    if (!plain) r = tinted(r, tint.r), g = tinted(g, tint.g), b = tinted(b, tint.b), a = tinted(a, tint.a);
    if (a == 0) return;
    d = a == 255 ? 0xFF000000u | (r << 16) | (g << 8) | b : blendPixel(d, r, g, b, a);
}

}  // namespace

namespace {

// 2^32 / a rounded up, for each alpha: (n * inverse[a]) >> 32 is n / a rounded down for every n a
// channel's division takes (below 2^16), as a multiplication instead of a division.
struct Inverses {
    std::uint64_t of[256] = {};
    constexpr Inverses() {
        for (std::uint64_t a = 1; a < 256; ++a) of[a] = ((std::uint64_t(1) << 32) + a - 1) / a;
    }
};
constexpr Inverses INVERSES;

inline std::uint32_t unpremultiplied(std::uint32_t c, std::uint32_t a) {
    const std::uint64_t n = c * 255 + a / 2;
    return std::min<std::uint32_t>(255, std::uint32_t((n * INVERSES.of[a]) >> 32));
}

}  // namespace

std::uint32_t PixelBlend::straightTexel(std::uint32_t p) {
    const std::uint32_t a = p >> 24;
    std::uint32_t r = (p >> 16) & 0xFFu, g = (p >> 8) & 0xFFu, b = p & 0xFFu;
    if (a > 0 && a < 255) {
        r = unpremultiplied(r, a);
        g = unpremultiplied(g, a);
        b = unpremultiplied(b, a);
    }
    return r | (g << 8) | (b << 16) | (a << 24);
}

void PixelBlend::Plain::colourOver(std::uint32_t* row, int n, const Tint& c) {
    if (c.a == 0) return;
    if (c.a == 255) {
        std::fill(row, row + n, 0xFF000000u | (c.r << 16) | (c.g << 8) | c.b);
        return;
    }
    for (int x = 0; x < n; ++x) row[x] = blendPixel(row[x], c.r, c.g, c.b, c.a);
}

void PixelBlend::Plain::texelsOver(std::uint32_t* row, const std::uint32_t* texels, int n, const Tint& tint) {
    const bool plain = tint.plain();
    for (int x = 0; x < n; ++x) texelOver(row[x], texels[x], tint, plain);
}

void PixelBlend::Plain::premultipliedOver(std::uint32_t* row, const std::uint32_t* texels, int n,
                                          const Tint& tint) {
    const bool plain = tint.plain();
    for (int x = 0; x < n; ++x) {
        const std::uint32_t t = texels[x], a = t >> 24;
        if (a == 0) continue;
        // An opaque drawn texel holds its straight colour in the target's own order already.
        if (a == 255 && plain) {
            row[x] = t;
            continue;
        }
        texelOver(row[x], straightTexel(t), tint, plain);
    }
}

#if defined(__SSE2__)

namespace {

// Four pixels in two registers of eight 16-bit lanes (B, G, R, A, B, G, R, A), and back.
struct Wide {
    __m128i lo, hi;
};

inline Wide widen(__m128i v) {
    const __m128i zero = _mm_setzero_si128();
    return {_mm_unpacklo_epi8(v, zero), _mm_unpackhi_epi8(v, zero)};
}

inline __m128i narrow(const Wide& w) {
    return _mm_packus_epi16(w.lo, w.hi);
}

// x / 255 rounded, lane by lane, for x up to 255 * 255.
inline __m128i div255(__m128i x) {
    x = _mm_add_epi16(x, _mm_set1_epi16(128));
    return _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8);
}

// The alpha lane of each pixel in all four of its lanes.
inline __m128i alphas(__m128i w) {
    return _mm_shufflehi_epi16(_mm_shufflelo_epi16(w, 0xFF), 0xFF);
}

// Straight source lanes (alpha in the alpha lane) over target lanes.
inline __m128i over(__m128i s, __m128i d) {
    const __m128i a = alphas(s);
    const __m128i alphaLane = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
    const __m128i colourLanes = _mm_set_epi16(0, -1, -1, -1, 0, -1, -1, -1);
    // The alpha channel blends as a colour of 255: a + target alpha * (1 - a).
    const __m128i src = _mm_or_si128(_mm_and_si128(s, colourLanes), alphaLane);
    const __m128i ia = _mm_sub_epi16(_mm_set1_epi16(255), a);
    const __m128i x = _mm_add_epi16(_mm_mullo_epi16(src, a), _mm_mullo_epi16(d, ia));
    return div255(x);
}

// R, G, B, A bytes (0xAABBGGRR words) as the target's 0xAARRGGBB.
inline __m128i swapRedBlue(__m128i t) {
    const __m128i rb = _mm_and_si128(t, _mm_set1_epi32(0x00FF00FF));
    const __m128i ga = _mm_and_si128(t, _mm_set1_epi32(int(0xFF00FF00u)));
    return _mm_or_si128(ga, _mm_or_si128(_mm_slli_epi32(rb, 16), _mm_srli_epi32(rb, 16)));
}

inline int alphaMask(__m128i argb, __m128i value) {
    return _mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(argb, _mm_set1_epi32(int(0xFF000000u))), value));
}

// Sixteen texels at once: most of a picture lies in long runs that are wholly opaque (copied) or
// wholly clear (left out), and one test tells either for all sixteen.
struct Sixteen {
    __m128i texels[4];
    bool clear() const {
        const __m128i any =
            _mm_or_si128(_mm_or_si128(texels[0], texels[1]), _mm_or_si128(texels[2], texels[3]));
        return alphaMask(any, _mm_setzero_si128()) == 0xFFFF;
    }
    bool opaque() const {
        const __m128i all =
            _mm_and_si128(_mm_and_si128(texels[0], texels[1]), _mm_and_si128(texels[2], texels[3]));
        return alphaMask(all, _mm_set1_epi32(int(0xFF000000u))) == 0xFFFF;
    }
};

inline Sixteen sixteen(const std::uint32_t* texels) {
    const auto* at = reinterpret_cast<const __m128i*>(texels);
    return {{_mm_loadu_si128(at), _mm_loadu_si128(at + 1), _mm_loadu_si128(at + 2), _mm_loadu_si128(at + 3)}};
}

// Four texels already in the target's order over four target pixels, tinted (tint lanes B, G,
// R, A; all 255 for none). Texels of alpha 0 leave their pixel as it is; opaque ones replace it.
inline __m128i texelsOver4(__m128i t, __m128i d, __m128i tint, bool plain) {
    Wide s = widen(t);
    if (!plain) s = {div255(_mm_mullo_epi16(s.lo, tint)), div255(_mm_mullo_epi16(s.hi, tint))};
    const Wide dw = widen(d);
    return narrow({over(s.lo, dw.lo), over(s.hi, dw.hi)});
}

// Four premultiplied 0xAARRGGBB texels with their alpha divided out as straightTexel does it,
// still in the target's order. A channel is min(255, (c * 255 + a / 2) / a): the numerator and
// the alpha are whole numbers a float holds exactly, and a quotient that is not whole lies at
// least 1/255 from the next whole number, far more than a float's rounding at 256, so the
// truncated float quotient is the integer division's. Alpha 0 is divided by 1 instead (those
// texels blend with no weight at all); alpha 255 gives the channel back as it was.
inline __m128i straight4(__m128i s) {
    const __m128i byte = _mm_set1_epi32(0xFF);
    const __m128i a = _mm_srli_epi32(s, 24);
    const __m128i half = _mm_srli_epi32(a, 1);
    const __m128 divisor = _mm_cvtepi32_ps(_mm_sub_epi32(a, _mm_cmpeq_epi32(a, _mm_setzero_si128())));
    auto channel = [&](int shift) {
        const __m128i c = _mm_and_si128(_mm_srli_epi32(s, shift), byte);
        const __m128i n = _mm_add_epi32(_mm_sub_epi32(_mm_slli_epi32(c, 8), c), half);
        const __m128i q = _mm_cvttps_epi32(_mm_div_ps(_mm_cvtepi32_ps(n), divisor));
        const __m128i over = _mm_cmpgt_epi32(q, byte);
        return _mm_slli_epi32(_mm_or_si128(_mm_andnot_si128(over, q), _mm_and_si128(over, byte)), shift);
    };
    return _mm_or_si128(_mm_or_si128(_mm_slli_epi32(a, 24), channel(16)),
                        _mm_or_si128(channel(8), channel(0)));
}

}  // namespace

void PixelBlend::colourOver(std::uint32_t* row, int n, const Tint& c) {
    if (c.a == 0 || c.a == 255) return Plain::colourOver(row, n, c);
    const __m128i a = _mm_set1_epi16(short(c.a)), ia = _mm_set1_epi16(short(255 - c.a));
    // The source's share, with its alpha channel as a colour of 255.
    const __m128i src = _mm_mullo_epi16(
        _mm_set_epi16(255, short(c.r), short(c.g), short(c.b), 255, short(c.r), short(c.g), short(c.b)), a);
    int x = 0;
    for (; x + 4 <= n; x += 4) {
        const Wide d = widen(_mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x)));
        const Wide out{div255(_mm_add_epi16(src, _mm_mullo_epi16(d.lo, ia))),
                       div255(_mm_add_epi16(src, _mm_mullo_epi16(d.hi, ia)))};
        _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x), narrow(out));
    }
    Plain::colourOver(row + x, n - x, c);
}

// Lays texels over a span four pixels at a time with `four(target, texels)`. The last one to
// three go through it too, in a copy padded with the last of them (so that a run of opaque or
// clear texels stays one to the end), of which only the real pixels are put back: a short span,
// as a glyph's row is, is not left to the plain loop.
template <class Four>
inline void inFours(std::uint32_t* row, const std::uint32_t* texels, int n, Four four) {
    int x = 0;
    for (; x + 4 <= n; x += 4) four(row + x, texels + x);
    if (x == n) return;
    const int rest = n - x;
    std::uint32_t target[4], source[4];
    for (int i = 0; i < 4; ++i) {
        const int k = x + std::min(i, rest - 1);
        target[i] = row[k], source[i] = texels[k];
    }
    four(target, source);
    std::copy(target, target + rest, row + x);
}

// Lays a picture's row over a span sixteen texels at a time where it can: sixteen clear texels
// leave the span as it is, sixteen opaque ones under a plain tint are copied (through `order`,
// which puts a texel's channels in the target's order), and the rest goes four at a time.
template <class Order, class Four>
inline void inSixteens(std::uint32_t* row, const std::uint32_t* texels, int n, bool plain, Order order,
                       Four four) {
    int x = 0;
    for (; x + 16 <= n; x += 16) {
        const Sixteen s = sixteen(texels + x);
        if (s.clear()) continue;
        if (plain && s.opaque()) {
            for (int k = 0; k < 4; ++k)
                _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x) + k, order(s.texels[k]));
            continue;
        }
        for (int k = 0; k < 16; k += 4) four(row + x + k, texels + x + k);
    }
    inFours(row + x, texels + x, n - x, four);
}

void PixelBlend::texelsOver(std::uint32_t* row, const std::uint32_t* texels, int n, const Tint& t) {
    const bool plain = t.plain();
    const __m128i tint = _mm_set_epi16(short(t.a), short(t.r), short(t.g), short(t.b), short(t.a), short(t.r),
                                       short(t.g), short(t.b));
    const __m128i opaque = _mm_set1_epi32(int(0xFF000000u)), clear = _mm_setzero_si128();
    auto four = [&](std::uint32_t* target, const std::uint32_t* from) {
        const __m128i s = swapRedBlue(_mm_loadu_si128(reinterpret_cast<const __m128i*>(from)));
        auto* at = reinterpret_cast<__m128i*>(target);
        if (alphaMask(s, clear) == 0xFFFF) return;  // nothing to lay down
        if (plain && alphaMask(s, opaque) == 0xFFFF) {
            _mm_storeu_si128(at, s);  // opaque: a straight copy
            return;
        }
        _mm_storeu_si128(at, texelsOver4(s, _mm_loadu_si128(at), tint, plain));
    };
    inSixteens(row, texels, n, plain, swapRedBlue, four);
}

void PixelBlend::premultipliedOver(std::uint32_t* row, const std::uint32_t* texels, int n, const Tint& t) {
    const bool plain = t.plain();
    const __m128i tint = _mm_set_epi16(short(t.a), short(t.r), short(t.g), short(t.b), short(t.a), short(t.r),
                                       short(t.g), short(t.b));
    const __m128i opaque = _mm_set1_epi32(int(0xFF000000u)), clear = _mm_setzero_si128();
    auto four = [&](std::uint32_t* target, const std::uint32_t* from) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
        auto* at = reinterpret_cast<__m128i*>(target);
        if (alphaMask(s, clear) == 0xFFFF) return;
        if (alphaMask(s, opaque) == 0xFFFF) {
            // Opaque texels hold their straight colour already, in the target's own order.
            if (plain)
                _mm_storeu_si128(at, s);
            else
                _mm_storeu_si128(at, texelsOver4(s, _mm_loadu_si128(at), tint, false));
            return;
        }
        // Edges of the picture and soft shadows: the alpha is divided out first.
        _mm_storeu_si128(at, texelsOver4(straight4(s), _mm_loadu_si128(at), tint, plain));
    };
    inSixteens(
        row, texels, n, plain, [](__m128i s) { return s; }, four);
}

#else

void PixelBlend::colourOver(std::uint32_t* row, int n, const Tint& c) {
    Plain::colourOver(row, n, c);
}

void PixelBlend::texelsOver(std::uint32_t* row, const std::uint32_t* texels, int n, const Tint& t) {
    Plain::texelsOver(row, texels, n, t);
}

void PixelBlend::premultipliedOver(std::uint32_t* row, const std::uint32_t* texels, int n, const Tint& t) {
    Plain::premultipliedOver(row, texels, n, t);
}

#endif

}  // namespace engine
