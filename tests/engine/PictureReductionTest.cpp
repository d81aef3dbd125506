#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "engine/display/TextureData.h"
#include "engine/render/PictureReduction.h"

using engine::PictureReduction;

namespace {

// Texels where every alpha shows up: clear, opaque and everything between, in runs and alone.
std::vector<std::uint32_t> texels(std::mt19937& rng, int n, bool premultiplied) {
    std::vector<std::uint32_t> out(static_cast<std::size_t>(n));
    std::uniform_int_distribution<std::uint32_t> any;
    for (int i = 0; i < n; ++i) {
        std::uint32_t w = any(rng);
        const int kind = int((i / 5 + w) % 4);
        if (kind == 0) w &= 0x00FFFFFFu;
        if (kind == 1) w |= 0xFF000000u;
        if (premultiplied) {
            const std::uint32_t a = w >> 24;
            auto c = [&](int shift) { return ((((w >> shift) & 0xFFu) * a + 127) / 255) << shift; };
            w = (a << 24) | c(16) | c(8) | c(0);
        }
        out[std::size_t(i)] = w;
    }
    return out;
}

}  // namespace

// The quick way gives the plain loops' pixels for the footprints pictures are drawn at (720p and
// 540p windows, small text, a column scaled to fit), parts that start inside the image (atlas
// regions), rows wider than the part, and drawn (premultiplied) texels.
TEST(PictureReductionTest, QuickWayGivesThePlainLoopsPixels) {
    struct Case {
        int imageW, imageH, x, y, w, h, fx, fy;
    };
    const Case cases[] = {
        {64, 48, 0, 0, 64, 48, 114, 114},    // a picture at 720p
        {64, 48, 0, 0, 64, 48, 96, 96},      // footprints of exactly one and a half
        {97, 31, 0, 0, 97, 31, 152, 152},    // 540p, odd sizes
        {80, 80, 13, 7, 41, 29, 114, 200},   // an atlas region, unequal factors
        {50, 40, 3, 0, 40, 40, 64, 130},     // reduced down the rows only
        {40, 40, 0, 0, 40, 40, 1000, 1000},  // far smaller: one pixel from many texels
        {9, 5, 0, 0, 9, 5, 576, 320},        // smaller than a pixel each way
    };
    std::mt19937 rng(11);
    for (bool premultiplied : {false, true}) {
        for (const Case& c : cases) {
            const auto image = texels(rng, c.imageW * c.imageH, premultiplied);
            const PictureReduction::Source source{reinterpret_cast<const std::uint8_t*>(image.data()),
                                                  std::size_t(c.imageW) * 4, premultiplied};
            PictureReduction::Result quick, plain;
            PictureReduction::reduce(source, c.x, c.y, c.w, c.h, c.fx, c.fy, quick);
            PictureReduction::Plain::reduce(source, c.x, c.y, c.w, c.h, c.fx, c.fy, plain);
            const std::string where = std::to_string(c.w) + "x" + std::to_string(c.h) + " by " +
                                      std::to_string(c.fx) + "/" + std::to_string(c.fy) +
                                      (premultiplied ? ", drawn" : "");
            ASSERT_EQ(quick.width, plain.width) << where;
            ASSERT_EQ(quick.height, plain.height) << where;
            EXPECT_EQ(quick.pixels, plain.pixels) << where;
        }
    }
}

// An average of an opaque and a clear texel keeps the opaque one's colour at half its alpha: the
// clear one's colour bytes lend nothing.
TEST(PictureReductionTest, ClearTexelsLendNoColour) {
    const std::vector<std::uint32_t> image = {0xFF2040C0u, 0x00FFFFFFu};  // R 0xC0, G 0x40, B 0x20
    PictureReduction::Result out;
    PictureReduction::reduce({reinterpret_cast<const std::uint8_t*>(image.data()), 8, false}, 0, 0, 2, 1, 128,
                             64, out);
    ASSERT_EQ(out.width, 1);
    EXPECT_EQ(out.pixels, (std::vector<std::uint8_t>{0xC0, 0x40, 0x20, 128}));
}

// A picture kept with its parts averaged down: a part asked for again is the one made before, a
// picture drawn at a new size every frame (a tween) keeps only its latest parts, and a change of
// its pixels drops them all.
TEST(PictureReductionTest, APictureKeepsItsLatestPartsUntilItChanges) {
    std::mt19937 rng(3);
    const auto words = texels(rng, 32 * 32, false);
    std::vector<std::uint8_t> bytes(words.size() * 4);
    std::memcpy(bytes.data(), words.data(), bytes.size());
    engine::TextureData picture(32, 32, bytes);
    const engine::TextureData::Part part{0, 0, 32, 32, 114, 114};
    const auto* first = &picture.reduced(part);
    EXPECT_EQ(&picture.reduced(part), first);
    PictureReduction::Result plain;
    PictureReduction::Plain::reduce({bytes.data(), 32 * 4, false}, 0, 0, 32, 32, 114, 114, plain);
    EXPECT_EQ(first->pixels, plain.pixels);
    for (int f = 0; f < 1500; ++f) picture.reduced({0, 0, 32, 32, 96 + f, 96 + f});
    const auto kept = picture.reducedParts();
    EXPECT_LE(kept.size(), 1024u);
    EXPECT_EQ(kept.back(), (engine::TextureData::Part{0, 0, 32, 32, 96 + 1499, 96 + 1499}));
    picture.touch();
    EXPECT_TRUE(picture.reducedParts().empty());
}
