// The harness's layout check on small trees: what a clip cuts off a text is a fault unless the
// text's row is itself half scrolled out of its list.
#include <gtest/gtest.h>

#include "TextTestFont.h"
#include "engine/display/Quad.h"
#include "engine/display/ScrollContainer.h"
#include "engine/display/Sprite.h"
#include "engine/display/TextField.h"
#include "support/LayoutCheck.h"

using namespace engine;
using tallyhaven::testing::LayoutCheck;

namespace {

// A 120 x 100 viewport at (0, 0) over rows 40 high and as wide as the viewport, each with one
// text 12 high (the test font: 6 units a glyph).
struct ClippedTexts : ::testing::Test {
    std::shared_ptr<Sprite> root = std::make_shared<Sprite>();
    std::shared_ptr<ScrollContainer> list = std::make_shared<ScrollContainer>(120, 100);

    void SetUp() override {
        BitmapFont::registerFont("test", testfont::make());
        root->addChild(list);
        // Content well below the viewport, so that it can scroll.
        list->addChild(std::make_shared<Quad>(120, 400));
    }
    void TearDown() override { BitmapFont::unregisterFont("test"); }

    std::shared_ptr<TextField> text(Sprite& parent, const std::string& s, double x, double y) {
        auto tf = std::make_shared<TextField>(0, 0, s, "test", 10, 0x000000);
        tf->setAutoSize(AutoSize::BOTH_DIRECTIONS);
        tf->setPosition(x, y);
        parent.addChild(tf);
        return tf;
    }
    std::shared_ptr<Sprite> row(double y, bool area = true) {
        auto r = std::make_shared<Sprite>();
        r->addChild(std::make_shared<Quad>(120, 40, 0xFFFFFF));
        if (area) r->setLayoutMark(DisplayObject::LayoutMark::AREA);
        r->setY(y);
        list->addChild(r);
        return r;
    }
    std::string faults() { return LayoutCheck::report(*root, {0, 0, 960, 540}); }
};

TEST_F(ClippedTexts, ARowHalfScrolledOutOfItsListIsNoFault) {
    // Scrolled down by 6: the top row's text begins 2 units above the viewport, and the row at
    // 80..120 (now 74..114) shows the top of its text, which reaches 4 units past the bottom.
    text(*row(0), "Top", 4, 2);
    text(*row(80), "Row", 4, 20);
    list->setScrollY(6);
    EXPECT_EQ(faults(), "");
}

TEST_F(ClippedTexts, TextsTheViewportCutsInARowInFullViewAreFaults) {
    // Wider than the viewport, in a row that lies wholly in it.
    text(*row(0), "Much too long a line", 4, 10);
    // A row in full view whose text hangs below it and past the viewport's bottom.
    text(*row(60), "Low", 4, 34);
    const auto report = faults();
    EXPECT_NE(
        report.find("text cut by ScrollContainer {x 0.0, y 0.0, w 120.0, h 100.0}: \"Much too long a line\""),
        std::string::npos)
        << report;
    EXPECT_NE(report.find("\"Low\""), std::string::npos) << report;
}

TEST_F(ClippedTexts, WithNoRowOnlyTheTopAndBottomOfAListScrollAway) {
    auto content = std::make_shared<Sprite>();
    list->addChild(content);
    text(*content, "Story", 4, 94);
    EXPECT_EQ(faults(), "");
    text(*content, "Too wide for the list", 4, 20);
    EXPECT_NE(faults().find("text cut by ScrollContainer"), std::string::npos);
}

TEST_F(ClippedTexts, AClipRectangleCutsAsAViewportDoesSideways) {
    auto mask = std::make_shared<Sprite>();
    mask->setName("mask");
    mask->setClipRect(Rect{0, 0, 30, 20});
    mask->setPosition(200, 200);
    root->addChild(mask);
    text(*mask, "Cut", 0, 0);
    EXPECT_EQ(faults(), "");
    text(*mask, "Cut off", 0, 6);
    EXPECT_NE(faults().find("text cut by Sprite(mask) {x 200.0, y 200.0, w 30.0, h 20.0}"), std::string::npos)
        << faults();
}

}  // namespace
