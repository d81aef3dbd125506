#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "engine/render/PixelBlend.h"

using engine::PixelBlend;

namespace {

// Texels and targets where every alpha shows up: transparent, opaque, runs of each (the fast path
// skips or copies four at a time) and everything between.
std::vector<std::uint32_t> words(std::mt19937& rng, int n) {
    std::vector<std::uint32_t> out(n);
    std::uniform_int_distribution<std::uint32_t> any;
    for (int i = 0; i < n; ++i) {
        std::uint32_t w = any(rng);
        const int kind = int((i / 4 + w) % 4);
        if (kind == 0) w &= 0x00FFFFFFu;
        if (kind == 1) w |= 0xFF000000u;
        out[i] = w;
    }
    return out;
}

// Long runs as pictures have them: sixteen texels and more wholly clear or wholly opaque (the fast
// path skips or copies sixteen at a time), between runs of anything.
std::vector<std::uint32_t> runs(std::mt19937& rng, int n) {
    std::vector<std::uint32_t> out = words(rng, n);
    for (int i = 0; i < n; ++i) {
        const int kind = (i / 19) % 3;  // runs that do not start where a block of sixteen does
        if (kind == 0) out[i] &= 0x00FFFFFFu;
        if (kind == 1) out[i] |= 0xFF000000u;
    }
    return out;
}

// A target as drawing leaves it: colour premultiplied by alpha.
std::vector<std::uint32_t> premultiplied(std::vector<std::uint32_t> w) {
    for (auto& p : w) {
        const std::uint32_t a = p >> 24;
        auto c = [&](int shift) { return ((((p >> shift) & 0xFFu) * a + 127) / 255) << shift; };
        p = (a << 24) | c(16) | c(8) | c(0);
    }
    return w;
}

const PixelBlend::Tint TINTS[] = {
    {}, {255, 255, 255, 128}, {200, 90, 17, 255}, {255, 255, 255, 0}, {7, 255, 250, 33}};

}  // namespace

// The fast path must give the very pixels of the plain loops, for every kind of span, tint and
// length (the lengths leave every remainder of four).
TEST(PixelBlendTest, FastPathGivesThePlainLoopsPixels) {
    std::mt19937 rng(7);
    for (int n : {1, 3, 4, 7, 8, 13, 16, 35, 64, 130}) {
        for (const bool inRuns : {false, true})
            for (const auto& tint : TINTS) {
                const auto texelsOf = [&] { return inRuns ? runs(rng, n) : words(rng, n); };
                const auto target = premultiplied(words(rng, n));
                const auto texels = texelsOf();
                const auto drawn = premultiplied(texelsOf());
                auto fast = target, plain = target;
                PixelBlend::texelsOver(fast.data(), texels.data(), n, tint);
                PixelBlend::Plain::texelsOver(plain.data(), texels.data(), n, tint);
                EXPECT_EQ(fast, plain) << "texels, n " << n << ", tint alpha " << tint.a;
                fast = plain = target;
                PixelBlend::premultipliedOver(fast.data(), drawn.data(), n, tint);
                PixelBlend::Plain::premultipliedOver(plain.data(), drawn.data(), n, tint);
                EXPECT_EQ(fast, plain) << "drawn texels, n " << n << ", tint alpha " << tint.a;
                fast = plain = target;
                PixelBlend::colourOver(fast.data(), n, tint);
                PixelBlend::Plain::colourOver(plain.data(), n, tint);
                EXPECT_EQ(fast, plain) << "colour, n " << n << ", alpha " << tint.a;
            }
    }
}

// Dividing the alpha out four texels at a time must round as the plain loop does for every
// alpha and every channel value, the impossible ones above the alpha included, whatever else
// shares the four and whatever the tint.
TEST(PixelBlendTest, EveryDrawnTexelDividesOutAsThePlainLoopDoes) {
    std::vector<std::uint32_t> drawn;
    for (std::uint32_t a = 0; a < 256; ++a)
        for (std::uint32_t c = 0; c < 256; ++c)
            drawn.push_back((a << 24) | (c << 16) | ((255 - c) << 8) | ((c * 7 + a) & 0xFFu));
    std::mt19937 rng(5);
    const int n = int(drawn.size());
    for (const auto& tint : TINTS) {
        const auto target = premultiplied(words(rng, n));
        auto fast = target, plain = target;
        PixelBlend::premultipliedOver(fast.data(), drawn.data(), n, tint);
        PixelBlend::Plain::premultipliedOver(plain.data(), drawn.data(), n, tint);
        for (int i = 0; i < n; ++i)
            ASSERT_EQ(fast[i], plain[i]) << std::hex << "texel " << drawn[i] << " over " << target[i]
                                         << ", tint alpha " << std::dec << tint.a;
    }
}

// Each channel is the rounded mix of source and target, alpha included (it mixes as a colour of
// 255), over every source alpha.
TEST(PixelBlendTest, ChannelsAreTheRoundedMix) {
    for (std::uint32_t a = 0; a < 256; ++a) {
        for (std::uint32_t c : {0u, 1u, 77u, 128u, 254u, 255u}) {
            std::uint32_t row[5];
            for (auto& p : row) p = 0x80FF0000u | (c << 8);  // A 0x80, R 255, G c, B 0
            const std::uint32_t texel = (a << 24) | (c << 16) | (255 - c) | (c << 8);  // R 255-c, G c, B c
            const std::uint32_t texels[5] = {texel, texel, texel, texel, texel};
            PixelBlend::texelsOver(row, texels, 5, {});
            auto mix = [&](double s, double d) {
                return std::uint32_t(std::lround((s * a + d * (255 - a)) / 255));
            };
            const std::uint32_t want =
                (mix(255, 0x80) << 24) | (mix(255 - c, 0xFF) << 16) | (mix(c, c) << 8) | mix(c, 0);
            for (auto p : row) ASSERT_EQ(p, want) << "alpha " << a << ", channel " << c;
        }
    }
}

// A drawn picture blends as its straight twin does: the alpha is divided out exactly as reading the
// picture back to straight bytes does.
TEST(PixelBlendTest, DrawnTexelsBlendAsTheirStraightTwins) {
    std::mt19937 rng(11);
    const auto drawn = premultiplied(words(rng, 256));
    std::vector<std::uint32_t> straight(drawn.size());
    for (std::size_t i = 0; i < drawn.size(); ++i) straight[i] = PixelBlend::straightTexel(drawn[i]);
    for (const auto& tint : TINTS) {
        const auto target = premultiplied(words(rng, 256));
        auto a = target, b = target;
        PixelBlend::premultipliedOver(a.data(), drawn.data(), 256, tint);
        PixelBlend::texelsOver(b.data(), straight.data(), 256, tint);
        EXPECT_EQ(a, b) << "tint alpha " << tint.a;
    }
    EXPECT_EQ(PixelBlend::straightTexel(0x80402010u), 0x80204080u);  // halves doubled, bytes R G B A
    EXPECT_EQ(PixelBlend::straightTexel(0xFF123456u), 0xFF563412u);
}

// Every channel of every partly covered texel comes out as the division gives it.
TEST(PixelBlendTest, StraightTexelsDivideTheAlphaOutExactly) {
    int wrong = 0;
    for (std::uint32_t a = 1; a < 255; ++a)
        for (std::uint32_t c = 0; c < 256; ++c) {
            const std::uint32_t expected = std::min<std::uint32_t>(255, (c * 255 + a / 2) / a);
            const std::uint32_t t = PixelBlend::straightTexel(a << 24 | c << 16 | c << 8 | c);
            wrong += (t & 0xFF) != expected || ((t >> 8) & 0xFF) != expected ||
                     ((t >> 16) & 0xFF) != expected || t >> 24 != a;
        }
    EXPECT_EQ(wrong, 0);
}
