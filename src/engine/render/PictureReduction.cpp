#include "engine/render/PictureReduction.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/render/PixelBlend.h"

namespace engine {

namespace {

// The texels [first, end) of one axis that the pixel `index` covers.
void spanOf(int origin, int size, double foot, int index, int& first, int& end) {
    const double centre = origin + (index + 0.5) * foot;
    first = std::clamp(int(std::floor(centre - foot / 2 + 0.5)), origin, origin + size - 1);
    end = std::clamp(int(std::floor(centre + foot / 2 - 0.5)), first, origin + size - 1) + 1;
}

void sizeOf(int w, int h, int fx, int fy, PictureReduction::Result& out) {
    out.width = std::max(1, int(std::ceil(w / (fx / 64.0))));
    out.height = std::max(1, int(std::ceil(h / (fy / 64.0))));
    out.pixels.assign(std::size_t(out.width) * out.height * 4, 0);
}

const std::uint32_t* rowOf(const PictureReduction::Source& s, int y) {
    return reinterpret_cast<const std::uint32_t*>(s.base + std::size_t(y) * s.stride);
}

// Sums of one pixel: colour weighted by alpha, alpha, and the texels counted.
void put(std::uint8_t* out, std::uint32_t wr, std::uint32_t wg, std::uint32_t wb, std::uint32_t wa,
         std::uint32_t n) {
    if (wa == 0) return;
    out[0] = std::uint8_t(wr / wa);
    out[1] = std::uint8_t(wg / wa);
    out[2] = std::uint8_t(wb / wa);
    out[3] = std::uint8_t((wa + n / 2) / n);
}

// Adds a texel's colour weighted by its alpha, two channels a word: red and blue into rb (red in
// the low half, blue in the high), green and the alpha itself into ga. A half holds the sum of
// 2^16 texels, far more than any pixel covers.
inline void weigh(std::uint32_t t, std::uint64_t& rb, std::uint64_t& ga) {
    const std::uint64_t a = t >> 24;
    rb += ((t & 0xFFu) | (std::uint64_t(t & 0xFF0000u) << 16)) * a;
    ga += (((t >> 8) & 0xFFu) | (std::uint64_t(1) << 32)) * a;
}

// Divisors up to this (alpha sums of up to four texels) divide by a multiplication: the quotient of
// x by d is (x * ceil(2^40 / d)) >> 40 whenever x * d stays below 2^40, and here x is at most
// 255 * d.
constexpr std::uint32_t QUICK_DIVISORS = 4 * 255;

constexpr std::array<std::uint64_t, QUICK_DIVISORS + 1> multipliers() {
    std::array<std::uint64_t, QUICK_DIVISORS + 1> m{};
    for (std::uint64_t d = 1; d <= QUICK_DIVISORS; ++d) m[d] = ((std::uint64_t(1) << 40) + d - 1) / d;
    return m;
}

constexpr auto MULTIPLIERS = multipliers();

// PixelBlend::straightTexel, here where the loops can take it in, dividing by multiplication
// (the dividends stay below 2^16 and the divisors below 2^8).
inline std::uint32_t straightOf(std::uint32_t p) {
    const std::uint32_t a = p >> 24;
    std::uint32_t r = (p >> 16) & 0xFFu, g = (p >> 8) & 0xFFu, b = p & 0xFFu;
    if (a > 0 && a < 255) {
        const std::uint64_t m = MULTIPLIERS[a];
        r = std::min<std::uint32_t>(255, std::uint32_t(((r * 255 + a / 2) * m) >> 40));
        g = std::min<std::uint32_t>(255, std::uint32_t(((g * 255 + a / 2) * m) >> 40));
        b = std::min<std::uint32_t>(255, std::uint32_t(((b * 255 + a / 2) * m) >> 40));
    }
    return r | (g << 8) | (b << 16) | (a << 24);
}

// put() for sums of at most four texels.
void putFew(std::uint8_t* out, std::uint32_t wr, std::uint32_t wg, std::uint32_t wb, std::uint32_t wa,
            std::uint32_t n) {
    if (wa == 0) return;
    const std::uint64_t m = MULTIPLIERS[wa];
    out[0] = std::uint8_t((wr * m) >> 40);
    out[1] = std::uint8_t((wg * m) >> 40);
    out[2] = std::uint8_t((wb * m) >> 40);
    out[3] = std::uint8_t(((wa + n / 2) * MULTIPLIERS[n]) >> 40);
}

}  // namespace

void PictureReduction::Plain::reduce(const Source& source, int x, int y, int w, int h, int fx, int fy,
                                     Result& out) {
    sizeOf(w, h, fx, fy, out);
    std::uint8_t* px = out.pixels.data();
    for (int j = 0; j < out.height; ++j) {
        int top, bottom;
        spanOf(y, h, fy / 64.0, j, top, bottom);
        for (int i = 0; i < out.width; ++i, px += 4) {
            int left, right;
            spanOf(x, w, fx / 64.0, i, left, right);
            std::uint32_t wr = 0, wg = 0, wb = 0, wa = 0;
            for (int ty = top; ty < bottom; ++ty) {
                for (int tx = left; tx < right; ++tx) {
                    std::uint32_t t = rowOf(source, ty)[tx];
                    if (source.premultiplied) t = PixelBlend::straightTexel(t);
                    const std::uint32_t a = t >> 24;
                    wr += (t & 0xFFu) * a;
                    wg += ((t >> 8) & 0xFFu) * a;
                    wb += ((t >> 16) & 0xFFu) * a;
                    wa += a;
                }
            }
            put(px, wr, wg, wb, wa, std::uint32_t((right - left) * (bottom - top)));
        }
    }
}

void PictureReduction::reduce(const Source& source, int x, int y, int w, int h, int fx, int fy, Result& out) {
    sizeOf(w, h, fx, fy, out);
    // The texels each column and row of the result covers, worked out once rather than at every
    // pixel.
    std::vector<int> columns(std::size_t(out.width) * 2), rows(std::size_t(out.height) * 2);
    for (int i = 0; i < out.width; ++i) spanOf(x, w, fx / 64.0, i, columns[2 * i], columns[2 * i + 1]);
    for (int j = 0; j < out.height; ++j) spanOf(y, h, fy / 64.0, j, rows[2 * j], rows[2 * j + 1]);
    bool narrow = true;
    for (int i = 0; i < out.width; ++i) narrow = narrow && columns[2 * i + 1] - columns[2 * i] <= 2;
    for (int j = 0; j < out.height; ++j) narrow = narrow && rows[2 * j + 1] - rows[2 * j] <= 2;
    // Drawn texels are made straight a row at a time, the columns of the part only.
    std::vector<std::uint32_t> straight(source.premultiplied ? std::size_t(w) * 2 : 0);
    auto texelsOf = [&](int ty, int slot) {
        const std::uint32_t* texels = rowOf(source, ty) + x;
        if (!source.premultiplied) return texels;
        std::uint32_t* row = straight.data() + std::size_t(slot) * w;
        for (int k = 0; k < w; ++k) row[k] = straightOf(texels[k]);
        return static_cast<const std::uint32_t*>(row);
    };
    std::uint8_t* px = out.pixels.data();
    if (narrow) {
        // One or two texels a pixel each way (pictures a little smaller than stored): all four
        // read, those that do not belong cleared to nothing, so the loop takes no turns.
        for (int j = 0; j < out.height; ++j) {
            const int top = rows[2 * j], bottom = rows[2 * j + 1];
            const std::uint32_t* row0 = texelsOf(top, 0);
            const std::uint32_t* row1 = bottom - top == 2 ? texelsOf(top + 1, 1) : row0;
            const std::uint32_t keepRow = bottom - top == 2 ? ~0u : 0u;
            for (int i = 0; i < out.width; ++i, px += 4) {
                const int a = columns[2 * i] - x, b = columns[2 * i + 1] - 1 - x;
                const std::uint32_t keepColumn = b > a ? ~0u : 0u;
                std::uint64_t rb = 0, ga = 0;
                weigh(row0[a], rb, ga);
                weigh(row0[b] & keepColumn, rb, ga);
                weigh(row1[a] & keepRow, rb, ga);
                weigh(row1[b] & keepRow & keepColumn, rb, ga);
                const std::uint32_t n = std::uint32_t((b - a + 1) * (bottom - top));
                putFew(px, std::uint32_t(rb), std::uint32_t(ga), std::uint32_t(rb >> 32),
                       std::uint32_t(ga >> 32), n);
            }
        }
        return;
    }
    // A row of the result gathers the sums of its source rows column by column; integer sums, so
    // the order they are added in changes nothing.
    std::vector<std::uint64_t> sums(std::size_t(out.width) * 2);
    for (int j = 0; j < out.height; ++j) {
        const int top = rows[2 * j], bottom = rows[2 * j + 1];
        std::fill(sums.begin(), sums.end(), 0u);
        for (int ty = top; ty < bottom; ++ty) {
            const std::uint32_t* texels = texelsOf(ty, 0);
            std::uint64_t* s = sums.data();
            for (int i = 0; i < out.width; ++i, s += 2)
                for (int tx = columns[2 * i] - x, end = columns[2 * i + 1] - x; tx < end; ++tx)
                    weigh(texels[tx], s[0], s[1]);
        }
        const std::uint64_t* s = sums.data();
        for (int i = 0; i < out.width; ++i, s += 2, px += 4) {
            const std::uint32_t n = std::uint32_t((columns[2 * i + 1] - columns[2 * i]) * (bottom - top));
            const std::uint32_t wr = std::uint32_t(s[0]), wg = std::uint32_t(s[1]),
                                wb = std::uint32_t(s[0] >> 32), wa = std::uint32_t(s[1] >> 32);
            if (n <= 4)
                putFew(px, wr, wg, wb, wa, n);
            else
                put(px, wr, wg, wb, wa, n);
        }
    }
}

}  // namespace engine
