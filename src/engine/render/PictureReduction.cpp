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
    // A row of the result gathers the sums of its source rows column by column; integer sums, so
    // the order they are added in changes nothing.
    std::vector<std::uint32_t> sums(std::size_t(out.width) * 4);
    std::vector<std::uint32_t> straight(source.premultiplied ? std::size_t(w) : 0);
    std::uint8_t* px = out.pixels.data();
    for (int j = 0; j < out.height; ++j) {
        const int top = rows[2 * j], bottom = rows[2 * j + 1];
        std::fill(sums.begin(), sums.end(), 0u);
        for (int ty = top; ty < bottom; ++ty) {
            const std::uint32_t* texels = rowOf(source, ty);
            int first = 0;  // the column texels[0] is
            if (source.premultiplied) {
                for (int k = 0; k < w; ++k)
                    straight[std::size_t(k)] = PixelBlend::straightTexel(texels[x + k]);
                texels = straight.data();
                first = x;
            }
            std::uint32_t* s = sums.data();
            if (narrow) {
                // One or two texels a pixel (pictures a little smaller than stored): both read, the
                // second counted only when it belongs, so the loop takes no turns.
                for (int i = 0; i < out.width; ++i, s += 4) {
                    const int a = columns[2 * i] - first, b = columns[2 * i + 1] - 1 - first;
                    const std::uint32_t t0 = texels[a], t1 = texels[b], second = std::uint32_t(b - a);
                    const std::uint32_t a0 = t0 >> 24, a1 = (t1 >> 24) * second;
                    s[0] += (t0 & 0xFFu) * a0 + (t1 & 0xFFu) * a1;
                    s[1] += ((t0 >> 8) & 0xFFu) * a0 + ((t1 >> 8) & 0xFFu) * a1;
                    s[2] += ((t0 >> 16) & 0xFFu) * a0 + ((t1 >> 16) & 0xFFu) * a1;
                    s[3] += a0 + a1;
                }
                continue;
            }
            for (int i = 0; i < out.width; ++i, s += 4) {
                std::uint32_t wr = 0, wg = 0, wb = 0, wa = 0;
                for (int tx = columns[2 * i] - first, end = columns[2 * i + 1] - first; tx < end; ++tx) {
                    const std::uint32_t t = texels[tx], a = t >> 24;
                    wr += (t & 0xFFu) * a;
                    wg += ((t >> 8) & 0xFFu) * a;
                    wb += ((t >> 16) & 0xFFu) * a;
                    wa += a;
                }
                s[0] += wr, s[1] += wg, s[2] += wb, s[3] += wa;
            }
        }
        const std::uint32_t* s = sums.data();
        for (int i = 0; i < out.width; ++i, s += 4, px += 4) {
            const std::uint32_t n = std::uint32_t((columns[2 * i + 1] - columns[2 * i]) * (bottom - top));
            if (n <= 4)
                putFew(px, s[0], s[1], s[2], s[3], n);
            else
                put(px, s[0], s[1], s[2], s[3], n);
        }
    }
}

}  // namespace engine
