#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/display/Quad.h"
#include "engine/display/ScrollContainer.h"
#include "engine/display/Shape.h"
#include "engine/display/Stage.h"
#include "engine/render/OffscreenRenderer.h"

using namespace engine;

namespace {

// A small display list: a column of coloured bars in a scrolled container, with a graded band
// under its left part (showing between the bars) and a tag over its right edge, a pulse seen
// through a disc over the column's edge with a strip above both, a round badge with a shadow over
// it, and an opaque cover that is hidden at first.
struct Tree {
    std::shared_ptr<Stage> stage = std::make_shared<Stage>(320, 180, 0x204060);
    std::shared_ptr<Quad> band = std::make_shared<Quad>(30, 90);
    std::shared_ptr<ScrollContainer> scroll = std::make_shared<ScrollContainer>(120, 100);
    std::shared_ptr<Quad> tag = std::make_shared<Quad>(24, 14, 0xE04030);
    std::vector<std::shared_ptr<Quad>> bars;
    std::shared_ptr<Sprite> badge = std::make_shared<Sprite>();
    std::shared_ptr<Quad> cover = std::make_shared<Quad>(320, 180, 0x101010);
    std::shared_ptr<Sprite> disc = std::make_shared<Sprite>();
    std::shared_ptr<Quad> flash = std::make_shared<Quad>(40, 40, 0xFFFFFF);
    int changes = 0;  // how many times a change was applied

    Tree() {
        band->setVertexColors(0x808000, 0x008080);
        band->setPosition(10, 40);
        stage->addChild(band);
        scroll->setPosition(20.5, 30.25);
        for (int i = 0; i < 8; ++i) {
            auto q = std::make_shared<Quad>(110, 30, 0x30A050 + 0x101010 * i);
            q->setY(i * 32);
            bars.push_back(q);
            scroll->addChild(q);
        }
        stage->addChild(scroll);
        tag->setPosition(125, 70.5);
        stage->addChild(tag);
        disc->setClipCircle(Circle{20, 20, 17.3});
        disc->setPosition(110.5, 50.25);
        flash->setAlpha(0.3);
        disc->addChild(flash);
        stage->addChild(disc);
        auto strip = std::make_shared<Quad>(60, 6, 0xC03080);
        strip->setPosition(100, 68);
        strip->setAlpha(0.6);
        stage->addChild(strip);
        auto disc = std::make_shared<Shape>();
        disc->beginFill(0xFFC629);
        disc->drawCircle(0, 0, 14);
        badge->addChild(disc);
        badge->setPosition(200, 60);
        badge->setDropShadow(DropShadow{0x000000, 0.5, 3, 2, 2});
        stage->addChild(badge);
        cover->setVisible(false);
        stage->addChild(cover);
    }
};

struct Change {
    const char* name;
    std::function<void(Tree&)> apply;
    // The list only scrolled by whole pixels: its kept pixels must have moved, not been drawn.
    bool moves = false;
};

void PrintTo(const Change& c, std::ostream* os) {
    *os << c.name;
}

class TrackedChange : public ::testing::TestWithParam<Change> {};

}  // namespace

TEST_P(TrackedChange, RedrawsExactlyWhatTheWholeFrameShows) {
    Tree t;
    OffscreenRenderer kept(400, 225), whole(400, 225);  // 1.25 pixels a unit
    kept.setDamageTracking(true);
    kept.render(*t.stage);
    kept.render(*t.stage);
    ASSERT_TRUE(kept.lastDamage().empty());
    for (int step = 0; step < 5; ++step) {
        GetParam().apply(t);
        kept.render(*t.stage);
        whole.render(*t.stage);
        ASSERT_EQ(kept.readRgba(false), whole.readRgba(false)) << "step " << step;
        if (GetParam().moves) EXPECT_EQ(kept.lastDamage().moves.size(), 1u) << "step " << step;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Changes, TrackedChange,
    ::testing::Values(
        Change{"BarRecoloured", [](Tree& t) { t.bars[1]->setColor(t.bars[1]->color() ^ 0xFF00FF); }},
        Change{"BarMovedByAFraction", [](Tree& t) { t.bars[2]->setX(t.bars[2]->x() + 0.37); }},
        Change{"BarsGrowShrinkAndSlide",
               [](Tree& t) {
                   // The first runs past the container's right edge by the third step.
                   t.bars[0]->setSize(t.bars[0]->quadWidth() + 4.3, 30);
                   t.bars[1]->setSize(t.bars[1]->quadWidth() - 9.6, 30 - 2.2);
                   t.bars[2]->setPosition(t.bars[2]->x() + 1.7, t.bars[2]->y() + 0.45);
                   t.bars[2]->setAlpha(0.6);
               }},
        Change{"Scrolled", [](Tree& t) { t.scroll->setScrollY(t.scroll->scrollY() + 13.3); }},
        // 0.8 units are a pixel here.
        Change{
            "ScrolledByWholePixelsBothWays",
            [](Tree& t) { t.scroll->setScrollY(t.scroll->scrollY() >= 16 ? t.scroll->scrollY() - 12 : 24); },
            true},
        Change{"ScrolledWhileBarsChange",
               [](Tree& t) {
                   t.scroll->setScrollY(t.scroll->scrollY() + 16);
                   t.bars[2]->setColor(t.bars[2]->color() ^ 0x00FF00);
                   t.bars[3]->setX(t.bars[3]->x() + 0.6);
               },
               true},
        Change{"ScrolledThenBarsItCarriedChange",
               [](Tree& t) {
                   // The still bars move with the pixels; the next frame, from where the move
                   // left them, one slides down further than the move carried it, one shrinks
                   // and one is recoloured, the last cut by the edge.
                   if (t.changes++ % 2 == 0) {
                       t.scroll->setScrollY(t.scroll->scrollY() + 8);
                       return;
                   }
                   t.bars[1]->setPosition(t.bars[1]->x() + 2.6, t.bars[1]->y() + 15);
                   t.bars[2]->setSize(t.bars[2]->quadWidth() - 5.1, 30);
                   t.bars[3]->setColor(t.bars[3]->color() ^ 0x00FF00);
               }},
        Change{"ScrolledWhileABarLeaves",
               [](Tree& t) {
                   t.scroll->setScrollY(t.scroll->scrollY() + 16);
                   t.scroll->removeChildAt(1);
               },
               true},
        Change{"ScrolledWhileTheTagMoves",
               [](Tree& t) {
                   t.scroll->setScrollY(t.scroll->scrollY() + 8);
                   t.tag->setY(t.tag->y() + 5.3);
               },
               true},
        Change{"ScrolledWhileTheDiscPulses",
               [](Tree& t) {
                   t.scroll->setScrollY(t.scroll->scrollY() + 8);
                   t.flash->setAlpha(t.flash->alpha() + 0.13);
               },
               true},
        Change{"DiscPulsesThenTheListScrolls",
               [](Tree& t) {
                   // Two frames of a pulse alone keep what lies under the disc; the list then
                   // carries those pixels away, and the pulse goes on over what came instead.
                   if (t.scroll->scrollY() == 0 && t.flash->alpha() > 0.5)
                       t.scroll->setScrollY(8);
                   else
                       t.flash->setAlpha(t.flash->alpha() + 0.13);
               }},
        Change{"ScrolledPastTheEnd", [](Tree& t) { t.scroll->setScrollY(t.scroll->scrollY() + 64); }},
        Change{"ScrolledFurtherThanItShows",
               [](Tree& t) { t.scroll->setScrollY(t.scroll->scrollY() + 120); }},
        Change{"ContentShrinksUnderABottomScroll",
               [](Tree& t) {
                   t.scroll->setScrollY(t.scroll->maxScrollY());
                   t.scroll->removeChild(t.bars.back().get());
                   t.bars.pop_back();
               }},
        Change{"BadgeTurnsAndFades",
               [](Tree& t) {
                   t.badge->setRotation(t.badge->rotation() + 0.3);
                   t.badge->setAlpha(t.badge->alpha() * 0.8);
               }},
        Change{"BarBroughtToTheFront", [](Tree& t) { t.stage->addChild(t.bars[0]); }},
        Change{"CoverShownThenChangesUnderIt",
               [](Tree& t) {
                   t.cover->setVisible(true);
                   t.bars[3]->setColor(t.bars[3]->color() + 0x050505);
               }},
        Change{"StageRecoloured", [](Tree& t) { t.stage->setColor(t.stage->color() + 0x010203); }},
        Change{"DiscPulses", [](Tree& t) { t.flash->setAlpha(t.flash->alpha() + 0.17); }},
        Change{"DiscPulsesOverABarThatChangesOnce",
               [](Tree& t) {
                   t.flash->setAlpha(t.flash->alpha() + 0.17);
                   if (std::abs(t.flash->alpha() - 0.64) < 0.01)
                       t.bars[1]->setColor(t.bars[1]->color() ^ 0x00FFFF);
               }},
        Change{"DiscPulsesOverTheScrolledColumn",
               [](Tree& t) {
                   t.flash->setAlpha(t.flash->alpha() + 0.17);
                   t.scroll->setScrollY(t.scroll->scrollY() + 5.5);
               }},
        Change{"DiscPulsesAndMoves",
               [](Tree& t) {
                   t.flash->setAlpha(t.flash->alpha() + 0.17);
                   t.disc->setX(t.disc->x() + 3.3);
               }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DamageTracker, AGrowingBarMarksOnlyWhatItGained) {
    Tree t;
    OffscreenRenderer kept(400, 225);
    kept.setDamageTracking(true);
    kept.render(*t.stage);
    t.bars[0]->setSize(60, 30);
    kept.render(*t.stage);
    t.bars[0]->setSize(62, 30);
    kept.render(*t.stage);
    const auto& rects = kept.lastDamage().rects;
    ASSERT_EQ(rects.size(), 1u);
    // Two units (2.5 pixels) of new line and the margin for rounding, not the whole bar.
    EXPECT_LE(rects[0].width, 9);
    EXPECT_LE(rects[0].height, 30 * 1.25 + 6);
    // A new colour changes every pixel of it.
    t.bars[0]->setColor(0xFF0000);
    kept.render(*t.stage);
    ASSERT_EQ(kept.lastDamage().rects.size(), 1u);
    EXPECT_GE(kept.lastDamage().rects[0].width, 62 * 1.25);
}

// A pulse seen through a disc is told apart from other changes: there the target puts back what
// lay under the disc and draws from the disc up.
TEST(DamageTracker, APulseInADiscIsTheOnlyFadingPicture) {
    Tree t;
    OffscreenRenderer kept(400, 225);
    kept.setDamageTracking(true);
    kept.render(*t.stage);
    t.flash->setAlpha(0.5);
    t.badge->setX(t.badge->x() + 40);  // far from the disc
    kept.render(*t.stage);
    const FrameDamage& d = kept.lastDamage();
    ASSERT_EQ(d.rects.size(), 2u);
    EXPECT_EQ(std::count(d.fading.begin(), d.fading.end(), t.disc.get()), 1);
    EXPECT_EQ(std::count(d.fading.begin(), d.fading.end(), nullptr), 1);
    t.disc->setAlpha(0.9);  // the disc's own opacity: its place's look changes as a whole
    kept.render(*t.stage);
    EXPECT_EQ(kept.lastDamage().fading, std::vector<const DisplayObject*>{nullptr});
}

TEST(DamageTracker, ChangesUnderAnOpaqueCoverMarkNothing) {
    Tree t;
    t.cover->setVisible(true);
    OffscreenRenderer kept(400, 225);
    kept.setDamageTracking(true);
    kept.render(*t.stage);
    t.bars[0]->setColor(0xFF0000);
    t.badge->setX(150);
    kept.render(*t.stage);
    EXPECT_TRUE(kept.lastDamage().empty());
    t.cover->setColor(0x202020);
    kept.render(*t.stage);
    EXPECT_TRUE(kept.lastDamage().full);  // the cover is the whole screen
}
