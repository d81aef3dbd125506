/*
 * Builds an artificial game-like scene from engine display objects and measures what one frame of
 * it costs, with and without drawing. Screen makes the whole tree once in its constructor and
 * keeps pointers to the nine bars; each update resizes those bars, then advances the tweener and
 * the stage. One benchmark also renders and flushes the stage offscreen, the other stops after the
 * update, so the gap between them is roughly the price of drawing.
 */
#include <benchmark/benchmark.h>

#include "engine/TextTestFont.h"
#include "engine/animation/Tweener.h"
#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/display/ScrollContainer.h"
#include "engine/display/Shape.h"
#include "engine/display/Stage.h"
#include "engine/display/TextField.h"
#include "engine/display/Texture.h"
#include "engine/render/OffscreenRenderer.h"

using namespace engine;

namespace {

// The first two bytes of a pixel wrap at 256, so pixel 40 gets 280 - 256 = 24 in the first. The
// fourth byte is 0 in the four leftmost columns and 255 elsewhere, which keeps the picture from
// being uniform.
std::shared_ptr<Texture> picture(int w, int h) {
    std::vector<std::uint8_t> px(static_cast<std::size_t>(w) * h * 4);
    for (int i = 0; i < w * h; ++i) {
        px[i * 4] = std::uint8_t(i * 7);
        px[i * 4 + 1] = std::uint8_t(i * 3);
        px[i * 4 + 2] = 200;
        px[i * 4 + 3] = (i % w) < 4 ? 0 : 255;
    }
    return Texture::fromPixels(w, h, std::move(px), Texture::STORED_SCALE);
}

// A game-like screen: a scrolling column of nine rows (background, icon, bars, button, three
// texts each), top and bottom bars with texts and buttons: about 300 objects, a dozen of them
// moving every frame.
struct Screen {
    std::shared_ptr<Stage> stage = std::make_shared<Stage>(960, 540, 0x2A2A2A);
    Tweener tweener;
    // Shared with the rows that show them, so resizing a bar here changes the one on the stage.
    std::vector<std::shared_ptr<Quad>> bars;
    int objects = 0;

    Screen() {
        // Registered before any text field names it, and removed by the destructor under the same
        // name.
        BitmapFont::registerFont("bench", testfont::make());
        auto icon = picture(133, 133), button = picture(160, 60);
        auto scroll = std::make_shared<ScrollContainer>(420, 446.5);
        scroll->setPosition(270, 47);
        stage->addChild(scroll);
        for (int r = 0; r < 9; ++r) {
            auto row = std::make_shared<Sprite>();
            // Rows are 92 high at a pitch of 96, so the ninth ends at 8 * 96 + 92 = 860, far
            // beyond the container's 446.5.
            row->setY(r * 96);
            auto bg = std::make_shared<Quad>(420, 92, 0xFFFFFF);
            bg->setVertexColors(0xF2F2F2, 0xD8D8D8);
            row->addChild(bg);
            auto ic = std::make_shared<Image>(icon);
            ic->setPosition(8, 18);
            row->addChild(ic);
            for (int k = 0; k < 23; ++k) {
                // The colour is stepped as one number: from k = 8 the lowest byte overflows (0xC0
                // + 64 = 256) and carries into the next.
                auto deco = std::make_shared<Quad>(6, 6, 0x3080C0 + k * 8);
                deco->setPosition(80 + k * 8, 8);
                row->addChild(deco);
            }
            auto groove = std::make_shared<Shape>();
            groove->beginFill(0x555555);
            groove->drawRoundRect(80, 60, 200, 12, 6);
            row->addChild(groove);
            auto bar = std::make_shared<Quad>(100, 10, 0x5AAF00);
            bar->setPosition(81, 61);
            row->addChild(bar);
            bars.push_back(bar);
            auto btn = std::make_shared<Image>(button);
            btn->setPosition(300, 40);
            row->addChild(btn);
            const char* texts[] = {"Level 12", "$ 1.23 M / sec", "Upgrade x1"};
            for (int t = 0; t < 3; ++t) {
                auto tf = std::make_shared<TextField>(150, 18, texts[t], "bench", 14, 0x202020);
                // The third text starts at x 300, the button's left edge, the other two at 80.
                tf->setPosition(80 + (t == 2 ? 220 : 0), 20 + t * 18);
                row->addChild(tf);
            }
            scroll->addChild(row);
        }
        auto top = std::make_shared<Quad>(960, 47);
        top->setVertexColors(0x6CC04A, 0x3E8E2A);
        stage->addChild(top);
        auto money = std::make_shared<TextField>(300, 30, "$ 12 345 678", "bench", 24, 0xFFFFFF);
        money->setPosition(20, 8);
        stage->addChild(money);
        auto bottom = std::make_shared<Quad>(960, 47);
        bottom->setY(493);
        bottom->setVertexColors(0x6CC04A, 0x3E8E2A);
        stage->addChild(bottom);
        for (int b = 0; b < 5; ++b) {
            auto img = std::make_shared<Image>(button);
            img->setPosition(100 + b * 160, 496);
            stage->addChild(img);
        }
        objects = count(*stage);
    }
    ~Screen() { BitmapFont::unregisterFont("bench"); }

    // Counts the object itself and everything below it. A row gives 32 (itself, 23 small squares
    // and eight more), so nine rows make 288.
    static int count(const DisplayObject& o) {
        int n = 1;
        if (auto* s = dynamic_cast<const Sprite*>(&o))
            for (const auto& c : s->children()) n += count(*c);
        return n;
    }

    void update(int frame) {
        // Widths run from 20 to 199, so a bar starting at 81 never passes the groove's right edge
        // at 280. Each bar is 17 ahead of the one before, and the pattern repeats after 60 frames.
        for (std::size_t i = 0; i < bars.size(); ++i) bars[i]->setSize(20 + (frame * 3 + i * 17) % 180, 10);
        tweener.advanceTime(1.0 / 60);
        stage->advanceTime(1.0 / 60);
    }
};

void BM_FullScreenFrame1080p(benchmark::State& state) {
    Screen screen;
    OffscreenRenderer out(1920, 1080);
    int frame = 0;
    for (auto _ : state) {
        screen.update(frame++);
        out.render(*screen.stage);
        out.flush();
    }
    state.counters["objects"] = screen.objects;
    state.counters["drawCalls"] = out.drawCallsLastFrame();
}
BENCHMARK(BM_FullScreenFrame1080p)->Unit(benchmark::kMillisecond);

void BM_UpdateOnly(benchmark::State& state) {
    Screen screen;
    int frame = 0;
    for (auto _ : state) screen.update(frame++);
}
BENCHMARK(BM_UpdateOnly)->Unit(benchmark::kMicrosecond);

}  // namespace
