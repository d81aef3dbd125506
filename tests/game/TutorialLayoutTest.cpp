/*
 * Measures where tutorials put their arrow, box, text and close button, using real font and
 * picture files. A dialog tutorial is placed at a point and hangs its arrow and box from that
 * origin, so the checks use coordinates relative to it, before and after changeText. Two cases
 * also hand tutorials to a TutorialMaster, which opens and closes the hole in its veil and places
 * a simple box on its area.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/animation/Tweener.h"
#include "engine/display/BitmapFont.h"
#include "engine/display/Image.h"
#include "engine/display/TextField.h"
#include "engine/display/Texture.h"
#include "game/utils/Fonts.h"
#include "game/utils/Pictures.h"
#include "game/utils/buttonModer/ButtonModer.h"
#include "game/utils/tutorialMaster/TutorialMaster.h"
#include "game/utils/tutorialMaster/TutorialVeil.h"
#include "game/utils/tutorialMaster/tutorials/DialogTutorial.h"
#include "game/utils/tutorialMaster/tutorials/DialogTutorialWithCutRect.h"
#include "game/utils/tutorialMaster/tutorials/SimpleTutorial.h"
#include "support/GameHarness.h"

using namespace tallyhaven;
using engine::Point;
using engine::Rect;

namespace {

const std::string SHORT_TEXT = "Tap here.";
const std::string LONG_TEXT =
    "Tapping the icon opens the business control menu. There you can look at the business closely and make "
    "it "
    "better in many ways.";

struct TutorialLayout : ::testing::Test {
    engine::Tweener tweener;
    engine::Tweener* previousTweener = nullptr;

    // The registered font and ButtonModer::tweener are static and outlive the fixture. The old
    // pointer is kept so that TearDown can put it back; otherwise ButtonModer would hold the
    // address of a destroyed tweener.
    void SetUp() override {
        const auto assets = tallyhaven::testing::assetDir();
        const auto font = assets / "fonts" / Fonts::BODY;
        engine::BitmapFont::registerFont(
            Fonts::BODY, engine::BitmapFont::load(font.string() + ".json", font.string() + ".png"));
        Pictures::setFolder(assets / "pictures");
        previousTweener = ButtonModer::tweener;
        ButtonModer::tweener = &tweener;
    }
    void TearDown() override {
        ButtonModer::tweener = previousTweener;
        engine::BitmapFont::unregisterFont(Fonts::BODY);
    }
};

// Passing the tutorial itself as the target space gives coordinates relative to its origin,
// wherever the tutorial was placed.
Rect arrowRect(const DialogTutorial& t) {
    return t.getArrow().bounds(&t);
}

}  // namespace

TEST_F(TutorialLayout, TheArrowTipSitsOnTheOriginAndTheBoxHangsOnTheFarEnd) {
    // The arrow picture's size as stored (about 30 x 30).
    const auto picture = Pictures::get("tutorialArrow");
    const double w = picture->width(), h = picture->height();
    struct Case {
        std::string horizontal, vertical;
        Rect arrow;          // in the tutorial's space
        double boxX;         // the box's left edge
        bool boxBelowArrow;  // else above it
    };
    // With RIGHT the arrow runs left from the origin and the 200 wide box ends 8 past it, so its
    // left edge is 8 - 200 = -192. With LEFT the box starts 8 before the origin. BOTTOM puts arrow
    // and box above the origin, TOP below it.
    const Case cases[] = {
        {DialogTutorial::LEFT, DialogTutorial::BOTTOM, {0, -h, w, h}, -8, false},
        {DialogTutorial::LEFT, DialogTutorial::TOP, {0, 0, w, h}, -8, true},
        {DialogTutorial::RIGHT, DialogTutorial::BOTTOM, {-w, -h, w, h}, 8 - 200, false},
        {DialogTutorial::RIGHT, DialogTutorial::TOP, {-w, 0, w, h}, 8 - 200, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.horizontal + " " + c.vertical);
        DialogTutorial t(SHORT_TEXT, {300, 200}, c.horizontal, c.vertical);
        EXPECT_EQ(t.x(), 300);
        EXPECT_EQ(t.y(), 200);
        const Rect a = arrowRect(t);
        EXPECT_NEAR(a.x, c.arrow.x, 1e-9);
        EXPECT_NEAR(a.y, c.arrow.y, 1e-9);
        EXPECT_NEAR(a.width, c.arrow.width, 1e-9);
        EXPECT_NEAR(a.height, c.arrow.height, 1e-9);
        // The picture's lower left corner, the tip, is on the origin in every direction.
        const Point tip = t.getArrow().transformationMatrix().transformPoint({0, h});
        EXPECT_NEAR(tip.x, 0, 1e-9);
        EXPECT_NEAR(tip.y, 0, 1e-9);

        const Rect box = t.getBoxRect();
        EXPECT_DOUBLE_EQ(box.width, 200);
        EXPECT_DOUBLE_EQ(box.height, t.getTextField().boxHeight() + 16);
        EXPECT_DOUBLE_EQ(box.x, c.boxX);
        // The box overlaps the arrow's far end by 1: with an arrow 30 high it starts at y 29 when
        // below, or ends at -29 when above.
        if (c.boxBelowArrow)
            EXPECT_DOUBLE_EQ(box.y, h - 1);
        else
            EXPECT_DOUBLE_EQ(box.bottom(), -h + 1);
    }
}

TEST_F(TutorialLayout, ANewTextRefitsTheBoxWithoutMovingTheArrow) {
    for (const auto& vertical : {DialogTutorial::TOP, DialogTutorial::BOTTOM}) {
        SCOPED_TRACE(vertical);
        DialogTutorial t(SHORT_TEXT, {120, 300}, DialogTutorial::RIGHT, vertical);
        const Rect arrowBefore = arrowRect(t), boxBefore = t.getBoxRect();
        t.changeText(LONG_TEXT);
        const Rect boxAfter = t.getBoxRect();
        EXPECT_EQ(arrowRect(t), arrowBefore);
        // The margin of 20 makes sure the box really grew, and the unchanged right edge shows that
        // a RIGHT box does not shift sideways.
        EXPECT_GT(boxAfter.height, boxBefore.height + 20);
        EXPECT_DOUBLE_EQ(boxAfter.right(), boxBefore.right());
        // The edge joined to the arrow stays put; the box grows away from it.
        if (vertical == DialogTutorial::TOP)
            EXPECT_DOUBLE_EQ(boxAfter.y, boxBefore.y);
        else
            EXPECT_DOUBLE_EQ(boxAfter.bottom(), boxBefore.bottom());
    }
}

TEST_F(TutorialLayout, ACutBubbleOpensItsHoleWhenShownAndTheNextShowingClosesIt) {
    TutorialMaster master(960, 540);
    auto bubble = std::make_shared<DialogTutorialWithCutRect>(
        SHORT_TEXT, Point{130, 103}, Rect{100, 47, 145, 56}, DialogTutorial::LEFT, DialogTutorial::TOP);
    auto next = std::make_shared<DialogTutorial>(SHORT_TEXT, Point{300, 300});
    // Nothing is current yet, so the bubble is shown inside this call and its hole opens at once;
    // the second tutorial waits until the bubble is removed.
    master.addTutorial(bubble);
    master.addTutorial(next);
    ASSERT_TRUE(master.getVeil().getHole().has_value());
    EXPECT_EQ(*master.getVeil().getHole(), (Rect{100, 47, 145, 56}));
    master.removeTutorial(bubble);
    EXPECT_FALSE(master.getVeil().getHole().has_value());
    EXPECT_EQ(master.getCurTutorial(), next.get());
}

TEST_F(TutorialLayout, TheSimpleBoxFitsItsTextAndItsCloseButtonPeeksOutBelow) {
    auto t = std::make_shared<SimpleTutorial>(SHORT_TEXT);
    const double boxHeight = t->getTextField().boxHeight() + 8 + 8 + 2;
    EXPECT_DOUBLE_EQ(t->getBoxWidth(), 200);
    EXPECT_DOUBLE_EQ(t->getBoxHeight(), boxHeight);
    EXPECT_EQ(t->getTextField().x(), 10);
    EXPECT_EQ(t->getTextField().y(), 8);
    const auto& close = *t->getCloseButton();
    // The button's right edge is at 187, and its top 10 lie under the box.
    EXPECT_DOUBLE_EQ(close.x() + close.width(), 200 - 13);
    EXPECT_DOUBLE_EQ(close.y(), boxHeight - 10);
    // Drawn first, behind the box: only the part below the box shows.
    EXPECT_EQ(t->getChildIndex(&close), 0);

    t->changeText(LONG_TEXT);
    // The reference still names the same button, so the next check shows that changeText moves it
    // along with the box's lower edge.
    EXPECT_GT(t->getBoxHeight(), boxHeight + 20);
    EXPECT_DOUBLE_EQ(close.y(), t->getBoxHeight() - 10);

    TutorialMaster master(1170, 540);
    master.addTutorial(t);
    // The box is centred across the area, (1170 - 200) / 2 = 485, while its top sits at 120.
    EXPECT_DOUBLE_EQ(t->x(), (1170 - 200) / 2.0);
    EXPECT_DOUBLE_EQ(t->y(), 120);
}
