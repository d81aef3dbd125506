#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <stdexcept>

#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/display/Shape.h"
#include "engine/display/Sprite.h"
#include "engine/display/Stage.h"
#include "engine/display/Texture.h"
#include "engine/display/TextureData.h"

using namespace engine;

namespace {
std::shared_ptr<Quad> quad(double x, double y, double w, double h, const std::string& name) {
    auto q = std::make_shared<Quad>(w, h);
    q->setPosition(x, y);
    q->setName(name);
    return q;
}
}  // namespace

TEST(DisplayTree, AddingMovesChildrenAndKeepsOrder) {
    auto a = std::make_shared<Sprite>(), b = std::make_shared<Sprite>();
    auto q1 = quad(0, 0, 1, 1, "q1"), q2 = quad(0, 0, 1, 1, "q2"), q3 = quad(0, 0, 1, 1, "q3");
    a->addChild(q1);
    a->addChild(q2);
    a->addChildAt(q3, 0);
    EXPECT_EQ(a->getChildIndex(q3.get()), 0);
    EXPECT_EQ(a->getChildAt(2), q2);
    b->addChild(q1);  // moves it
    EXPECT_EQ(q1->parent(), b.get());
    EXPECT_EQ(a->numChildren(), 2);
    EXPECT_EQ(a->getChildByName("q2"), q2);
    EXPECT_EQ(a->getChildByName("q1"), nullptr);
    a->addChild(q3);  // already a child: goes to the top
    EXPECT_EQ(a->getChildAt(1), q3);
    a->setChildIndex(q3.get(), 0);
    EXPECT_EQ(a->getChildAt(0), q3);
    b->addChild(a);
    EXPECT_TRUE(b->contains(q2.get()));
    EXPECT_FALSE(a->contains(q1.get()));
    EXPECT_THROW(a->addChild(b), std::logic_error);
    EXPECT_THROW(a->addChild(a), std::logic_error);
    EXPECT_THROW(a->getChildAt(5), std::out_of_range);
    EXPECT_THROW(a->removeChildAt(-1), std::out_of_range);
    EXPECT_EQ(a->removeChild(q1.get()), nullptr);  // not ours
    q2->removeFromParent();
    EXPECT_EQ(q2->parent(), nullptr);
    a->removeChildren();
    EXPECT_EQ(a->numChildren(), 0);
    EXPECT_EQ(q3->parent(), nullptr);
}

TEST(DisplayTree, ChildrenOutliveTheirParent) {
    auto q = quad(0, 0, 1, 1, "q");
    {
        auto s = std::make_shared<Sprite>();
        s->addChild(q);
    }
    EXPECT_EQ(q->parent(), nullptr);
}

TEST(DisplayTree, StageEventsReachTheWholeSubtree) {
    auto stage = std::make_shared<Stage>(100, 100);
    auto group = std::make_shared<Sprite>();
    auto inner = quad(0, 0, 1, 1, "inner");
    group->addChild(inner);
    int added = 0, removed = 0;
    auto s1 = inner->addEventListener(DisplayObject::ADDED_TO_STAGE, [&] {
        ++added;
        EXPECT_NE(inner->stage(), nullptr);
    });
    auto s2 = inner->addEventListener(DisplayObject::REMOVED_FROM_STAGE, [&] {
        ++removed;
        EXPECT_EQ(inner->stage(), stage.get());  // still on it while told
    });
    EXPECT_EQ(inner->stage(), nullptr);
    stage->addChild(group);
    EXPECT_EQ(added, 1);
    EXPECT_EQ(inner->stage(), stage.get());
    group->removeFromParent();
    EXPECT_EQ(removed, 1);
    EXPECT_EQ(inner->stage(), nullptr);
}

TEST(DisplayGeometry, TransformsBoundsAndSize) {
    auto root = std::make_shared<Sprite>();
    root->setPosition(100, 50);
    root->setScale(2);
    auto q = quad(10, 10, 20, 10, "q");
    root->addChild(q);
    EXPECT_EQ(q->bounds(root.get()), (Rect{10, 10, 20, 10}));
    EXPECT_EQ(q->bounds(nullptr), (Rect{120, 70, 40, 20}));
    EXPECT_EQ(q->localBounds(), (Rect{0, 0, 20, 10}));
    EXPECT_EQ(root->width(), 40);
    const Point g = q->localToGlobal({5, 5});
    EXPECT_DOUBLE_EQ(g.x, 130);
    EXPECT_DOUBLE_EQ(g.y, 80);
    const Point l = q->globalToLocal(g);
    EXPECT_NEAR(l.x, 5, 1e-12);
    EXPECT_NEAR(l.y, 5, 1e-12);
    // Pivot and rotation: a quarter turn about the centre keeps the centre in place.
    q->setPivot(10, 5);
    q->setRotation(std::numbers::pi / 2);
    const Rect r = q->bounds(root.get());
    EXPECT_NEAR(r.x, 5, 1e-9);
    EXPECT_NEAR(r.y, 0, 1e-9);
    EXPECT_NEAR(r.width, 10, 1e-9);
    EXPECT_NEAR(r.height, 20, 1e-9);
    // setWidth scales to reach the size in the parent's space.
    auto w = quad(0, 0, 50, 10, "w");
    w->setWidth(100);
    EXPECT_DOUBLE_EQ(w->scaleX(), 2);
    w->setScaleX(0);
    w->setWidth(25);
    EXPECT_DOUBLE_EQ(w->width(), 25);
}

TEST(DisplayHitTest, FrontToBackSkippingInvisibleAndUntouchable) {
    auto stage = std::make_shared<Stage>(200, 200);
    auto back = quad(0, 0, 100, 100, "back");
    auto front = quad(50, 50, 100, 100, "front");
    auto group = std::make_shared<Sprite>();
    auto inGroup = quad(60, 60, 10, 10, "inGroup");
    group->addChild(inGroup);
    stage->addChild(back);
    stage->addChild(front);
    stage->addChild(group);

    EXPECT_EQ(stage->hitTest({65, 65}), inGroup.get());
    EXPECT_EQ(stage->hitTest({75, 75}), front.get());
    EXPECT_EQ(stage->hitTest({25, 25}), back.get());
    EXPECT_EQ(stage->hitTest({190, 10}), stage.get());  // empty stage area
    EXPECT_EQ(stage->hitTest({250, 10}), nullptr);      // outside the stage

    group->setTouchable(false);  // the group and everything in it
    EXPECT_EQ(stage->hitTest({65, 65}), front.get());
    front->setVisible(false);
    EXPECT_EQ(stage->hitTest({65, 65}), back.get());
    back->setTouchable(false);
    EXPECT_EQ(stage->hitTest({65, 65}), stage.get());
    // A transparent object is still hit (invisible hit areas rely on it); a collapsed one is not.
    front->setVisible(true);
    front->setAlpha(0);
    EXPECT_EQ(stage->hitTest({65, 65}), front.get());
    front->setScale(0);
    EXPECT_EQ(stage->hitTest({65, 65}), stage.get());
}

TEST(DisplayHitTest, ClipsLimitWhatTouchesReach) {
    auto group = std::make_shared<Sprite>();
    auto q = quad(0, 0, 100, 100, "q");
    group->addChild(q);
    group->setClipCircle(Circle{50, 50, 50});
    EXPECT_EQ(group->hitTest({50, 50}), q.get());
    EXPECT_EQ(group->hitTest({5, 5}), nullptr);  // a corner of the quad, outside the circle
    group->setClipCircle(std::nullopt);
    group->setClipRect(Rect{0, 0, 50, 50});
    EXPECT_EQ(group->hitTest({25, 25}), q.get());
    EXPECT_EQ(group->hitTest({75, 25}), nullptr);
}

// A touch area answers where nothing in front of it does; it never takes a touch from the front.
TEST(DisplayHitTest, ATouchAreaReachesBeyondWhatIsDrawn) {
    auto stage = std::make_shared<Stage>(200, 200);
    auto button = std::make_shared<Sprite>();
    auto face = quad(10, 10, 20, 10, "face");
    button->addChild(face);
    button->setPosition(100, 0);
    button->setTouchArea(Rect{0, 0, 40, 30});
    auto front = quad(130, 25, 50, 50, "front");
    stage->addChild(button);
    stage->addChild(front);

    EXPECT_EQ(stage->hitTest({115, 15}), face.get());   // the drawing itself
    EXPECT_EQ(stage->hitTest({102, 2}), button.get());  // the area around it
    EXPECT_EQ(stage->hitTest({135, 28}), front.get());  // what lies in front keeps its touches
    EXPECT_EQ(stage->hitTest({145, 5}), stage.get());   // beyond the area
    button->setTouchArea(std::nullopt);
    EXPECT_EQ(stage->hitTest({102, 2}), stage.get());

    // A plain object too, in its own (scaled) space.
    auto small = quad(0, 100, 10, 10, "small");
    small->setScale(2);
    small->setTouchArea(Rect{-5, -5, 20, 20});
    stage->addChild(small);
    EXPECT_EQ(stage->hitTest({5, 92}), small.get());
    EXPECT_EQ(stage->hitTest({28, 108}), small.get());
    EXPECT_EQ(stage->hitTest({32, 108}), stage.get());
}

TEST(ShapeHitTest, FollowsTheOutlineNotTheBox) {
    Shape s;
    s.beginFill(0xFFFFFF);
    // A "U": the notch between the arms is inside the bounds but not the shape.
    s.drawPolygon({{0, 0}, {10, 0}, {10, 20}, {20, 20}, {20, 0}, {30, 0}, {30, 30}, {0, 30}});
    EXPECT_EQ(s.localBounds(), (Rect{0, 0, 30, 30}));
    struct Case {
        Point p;
        bool hit;
    };
    for (const Case& c : {Case{{5, 5}, true}, Case{{15, 5}, false}, Case{{15, 19}, false},
                          Case{{15, 25}, true}, Case{{25, 5}, true}, Case{{35, 5}, false}})
        EXPECT_EQ(s.hitTest(c.p) != nullptr, c.hit) << c.p.x << "," << c.p.y;

    Shape round;
    round.beginFill(0xFFFFFF);
    round.drawRoundRect(0, 0, 100, 40, 20);
    EXPECT_NE(round.hitTest({50, 20}), nullptr);
    EXPECT_NE(round.hitTest({20, 2}), nullptr);
    EXPECT_EQ(round.hitTest({2, 2}), nullptr);  // cut off by the rounded corner
    round.clear();
    round.beginFill(0xFFFFFF);
    round.drawCircle(50, 50, 10);
    EXPECT_NE(round.hitTest({57, 57}), nullptr);
    EXPECT_EQ(round.hitTest({58, 58}), nullptr);

    // Only an outline: the ring is hit, its empty middle is not.
    Shape ring;
    ring.lineStyle(4, 0x000000);
    ring.drawRect(0, 0, 50, 50);
    EXPECT_NE(ring.hitTest({1, 25}), nullptr);
    EXPECT_EQ(ring.hitTest({25, 25}), nullptr);
}

TEST(ShapeHitTest, VeilWithAHoleLetsTouchesThroughTheHole) {
    // Two concave polygons that together cover an area except a rectangle.
    const double W = 960, H = 540, x = 100, y = 200, w = 80, h = 40;
    auto stage = std::make_shared<Stage>(W, H);
    auto under = quad(x, y, w, h, "under");
    stage->addChild(under);
    auto veil = std::make_shared<Shape>();
    veil->beginFill(0x000000, 0.6);
    veil->drawPolygon({{0, 0}, {W, 0}, {W, H}, {x + w, y + h}, {x + w, y}, {x, y}});
    veil->drawPolygon({{0, 0}, {x, y}, {x, y + h}, {x + w, y + h}, {W, H}, {0, H}});
    stage->addChild(veil);
    EXPECT_EQ(stage->hitTest({x + w / 2, y + h / 2}), under.get());
    for (Point p : {Point{10, 10}, Point{x - 1, y + 1}, Point{x + w + 1, y + h / 2}, Point{500, 530},
                    Point{x + 5, y - 2}})
        EXPECT_EQ(stage->hitTest(p), veil.get()) << p.x << "," << p.y;
}

// A picture still on its way lays out at its size, shows nothing, asks once to be fetched when a
// renderer wants it, and shows itself (its image and the groups above drawn anew) when it comes.
TEST(AwaitedPicture, SizedEmptyUntilItsPixelsComeThenRedrawn) {
    int asked = 0;
    auto data = TextureData::awaiting(4, 2, [&asked] { ++asked; });
    auto texture = std::make_shared<Texture>(data, Rect{0, 0, 4, 2}, 2);
    auto group = std::make_shared<Sprite>();
    auto image = std::make_shared<Image>(texture);
    group->addChild(image);
    EXPECT_EQ(image->width(), 2);
    EXPECT_EQ(image->height(), 1);
    EXPECT_TRUE(data->isAwaiting());
    EXPECT_FALSE(image->isOpaque());
    EXPECT_EQ(texture->argbAt(1, 1), 0u);
    data->need();
    data->need();
    EXPECT_EQ(asked, 1);

    const auto before = group->revision();
    data->reset(4, 2, std::vector<std::uint8_t>(4 * 2 * 4, 255));
    EXPECT_FALSE(data->isAwaiting());
    EXPECT_GT(group->revision(), before);
    EXPECT_TRUE(image->isOpaque());
    EXPECT_EQ(texture->argbAt(1, 1), 0xFFFFFFFFu);
    data->need();
    EXPECT_EQ(asked, 1);
}
