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
void reduce(benchmark::State& state) {
    std::vector<std::uint32_t> image(SIDE * SIDE);
    std::mt19937 rng(5);
    for (auto& t : image) t = rng() | ((rng() % 3 == 0) ? 0u : 0xFF000000u);
    const PictureReduction::Source source{reinterpret_cast<const std::uint8_t*>(image.data()), SIDE * 4,
                                          false};
    PictureReduction::Result out;
    for (auto _ : state) {
        Reduce(source, 0, 0, SIDE, SIDE, FOOT, FOOT, out);
        benchmark::DoNotOptimize(out.pixels.data());
    }
    state.SetItemsProcessed(state.iterations() * SIDE * SIDE);
}

}  // namespace

static void BM_ReducePicture(benchmark::State& s) {
    reduce<PictureReduction::reduce>(s);
}
static void BM_ReducePicturePlain(benchmark::State& s) {
    reduce<PictureReduction::Plain::reduce>(s);
}
BENCHMARK(BM_ReducePicture);
BENCHMARK(BM_ReducePicturePlain);
