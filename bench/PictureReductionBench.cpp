// Averaging a picture down for a window smaller than 1080p (footprints of 1280/720 texels a pixel,
// as every picture of a 720p window has), the quick way against the plain loops.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "engine/render/PictureReduction.h"

using engine::PictureReduction;

namespace {

constexpr int SIDE = 256;
constexpr int FOOT = 114;

template <void (*Reduce)(const PictureReduction::Source&, int, int, int, int, int, int,
                         PictureReduction::Result&)>
void reduce(benchmark::State& state, bool drawn) {
    // A picture: opaque with soft parts. A drawing (a bar drawn once at the stored size): opaque
    // rows of a gradient over a soft shadow, premultiplied as a render target keeps it.
    std::vector<std::uint32_t> image(SIDE * SIDE);
    std::mt19937 rng(5);
    for (int i = 0; i < SIDE * SIDE; ++i) {
        const std::uint32_t a = drawn ? (i / SIDE < SIDE * 3 / 4 ? 255u : 255u - (i / SIDE) % 64 * 4)
                                      : ((rng() % 3 == 0) ? rng() % 256 : 255u);
        const std::uint32_t c = (i / SIDE) % 256 * a / 255;
        image[std::size_t(i)] =
            drawn ? (a << 24) | (c << 16) | (c << 8) | c : (a << 24) | (rng() & 0xFFFFFFu);
    }
    const PictureReduction::Source source{reinterpret_cast<const std::uint8_t*>(image.data()), SIDE * 4,
                                          drawn};
    PictureReduction::Result out;
    for (auto _ : state) {
        Reduce(source, 0, 0, SIDE, SIDE, FOOT, FOOT, out);
        benchmark::DoNotOptimize(out.pixels.data());
    }
    state.SetItemsProcessed(state.iterations() * SIDE * SIDE);
}

}  // namespace

static void BM_ReducePicture(benchmark::State& s) {
    reduce<PictureReduction::reduce>(s, false);
}
static void BM_ReducePicturePlain(benchmark::State& s) {
    reduce<PictureReduction::Plain::reduce>(s, false);
}
static void BM_ReduceDrawing(benchmark::State& s) {
    reduce<PictureReduction::reduce>(s, true);
}
static void BM_ReduceDrawingPlain(benchmark::State& s) {
    reduce<PictureReduction::Plain::reduce>(s, true);
}
BENCHMARK(BM_ReducePicture);
BENCHMARK(BM_ReducePicturePlain);
BENCHMARK(BM_ReduceDrawing);
BENCHMARK(BM_ReduceDrawingPlain);
