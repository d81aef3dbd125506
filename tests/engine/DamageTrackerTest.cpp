#include <gtest/gtest.h>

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
// under its left part (showing between the bars) and a tag over its right edge, a round badge
// with a shadow over it, and an opaque cover that is hidden at first.
struct Tree {
    std::shared_ptr<Stage> stage = std::make_shared<Stage>(320, 180, 0x204060);
    std::shared_ptr<Quad> band = std::make_shared<Quad>(30, 90);
    std::shared_ptr<ScrollContainer> scroll = std::make_shared<ScrollContainer>(120, 100);
    std::shared_ptr<Quad> tag = std::make_shared<Quad>(24, 14, 0xE04030);
    std::vector<std::shared_ptr<Quad>> bars;
    std::shared_ptr<Sprite> badge = std::make_shared<Sprite>();
    std::shared_ptr<Quad> cover = std::make_shared<Quad>(320, 180, 0x101010);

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
    for (int step = 0; step < 3; ++step) {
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
        Change{"StageRecoloured", [](Tree& t) { t.stage->setColor(t.stage->color() + 0x010203); }}),
    [](const auto& info) { return std::string(info.param.name); });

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
