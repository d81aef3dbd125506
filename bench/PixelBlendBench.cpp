// The software rasteriser's blend, four pixels at a time against the plain loop, over a row of a
// 1080p target: a picture's texels (opaque runs, transparent runs and soft edges, as pictures
// have them), a drawn picture's premultiplied texels, and a flat translucent colour.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "engine/render/PixelBlend.h"

using engine::PixelBlend;

namespace {

// 1920 pixels make 30 runs of 64, so a row holds eight opaque and eight clear runs of the first
// two kinds, then seven each of the other two.
constexpr int ROW = 1920;

// The generator's seed is fixed, so each benchmark blends identical rows and the timings of a
// quick and a plain version can be compared.
struct Rows {
    std::vector<std::uint32_t> target, texels, drawn;
    Rows() : target(ROW, 0xFF336699u), texels(ROW), drawn(ROW) {
        std::mt19937 rng(3);
        for (int i = 0; i < ROW; ++i) {
            // Runs of 64: opaque, clear, opaque, soft.
            const int kind = (i / 64) % 4;
            const std::uint32_t a = kind == 1 ? 0 : kind == 3 ? rng() % 256 : 255;
            // Straight alpha: the colour bits stay random whatever the alpha, even in clear runs.
            texels[i] = (a << 24) | (rng() & 0xFFFFFFu);
            // Premultiplied grey, never above its alpha: alpha 128 gives 128 * 200 / 255 = 100,
            // and alpha 0 gives 0.
            const std::uint32_t c = (a * 200) / 255;
            drawn[i] = (a << 24) | (c << 16) | (c << 8) | c;
        }
    }
};

// The blend is a template argument, so each one gets its own instantiation; it must match this
// signature exactly.
template <void (*Blend)(std::uint32_t*, const std::uint32_t*, int, const PixelBlend::Tint&)>
void texels(benchmark::State& state, bool drawnTexels, PixelBlend::Tint tint) {
    Rows rows;
    for (auto _ : state) {
        // The target is not reset between passes, so each pass blends over the result of the one
        // before.
        Blend(rows.target.data(), drawnTexels ? rows.drawn.data() : rows.texels.data(), ROW, tint);
        // Letting the pointer escape keeps the compiler from dropping the blend's writes as
        // unused.
        benchmark::DoNotOptimize(rows.target.data());
    }
    // Items are pixels, so the reported rate is pixels per second.
    state.SetItemsProcessed(state.iterations() * ROW);
}

}  // namespace

static void BM_BlendTexels(benchmark::State& s) {
    texels<PixelBlend::texelsOver>(s, false, {});
}
static void BM_BlendTexelsPlain(benchmark::State& s) {
    texels<PixelBlend::Plain::texelsOver>(s, false, {});
}
static void BM_BlendTexelsFaded(benchmark::State& s) {
    texels<PixelBlend::texelsOver>(s, false, {255, 255, 255, 140});
}
static void BM_BlendTexelsFadedPlain(benchmark::State& s) {
    texels<PixelBlend::Plain::texelsOver>(s, false, {255, 255, 255, 140});
}
static void BM_BlendDrawnTexels(benchmark::State& s) {
    texels<PixelBlend::premultipliedOver>(s, true, {});
}
static void BM_BlendDrawnTexelsPlain(benchmark::State& s) {
    texels<PixelBlend::Plain::premultipliedOver>(s, true, {});
}
BENCHMARK(BM_BlendTexels);
BENCHMARK(BM_BlendTexelsPlain);
BENCHMARK(BM_BlendTexelsFaded);
BENCHMARK(BM_BlendTexelsFadedPlain);
BENCHMARK(BM_BlendDrawnTexels);
BENCHMARK(BM_BlendDrawnTexelsPlain);

// The row is filled before the timed loop; keep its start value and the colour equal to the plain
// version's, or the two stop being comparable.
static void BM_BlendColour(benchmark::State& state) {
    std::vector<std::uint32_t> row(ROW, 0xFF336699u);
    for (auto _ : state) {
        PixelBlend::colourOver(row.data(), ROW, {0, 0, 0, 90});
        benchmark::DoNotOptimize(row.data());
    }
    state.SetItemsProcessed(state.iterations() * ROW);
}
BENCHMARK(BM_BlendColour);

static void BM_BlendColourPlain(benchmark::State& state) {
    std::vector<std::uint32_t> row(ROW, 0xFF336699u);
    for (auto _ : state) {
        PixelBlend::Plain::colourOver(row.data(), ROW, {0, 0, 0, 90});
        benchmark::DoNotOptimize(row.data());
    }
    state.SetItemsProcessed(state.iterations() * ROW);
}
BENCHMARK(BM_BlendColourPlain);
