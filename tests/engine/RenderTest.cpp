#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

#include "TextTestFont.h"
#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/display/RenderTexture.h"
#include "engine/display/Shape.h"
#include "engine/display/Sprite.h"
#include "engine/display/Stage.h"
#include "engine/display/TextField.h"
#include "engine/display/Texture.h"
#include "engine/render/OffscreenRenderer.h"

using namespace engine;

namespace {

int red(std::uint32_t c) {
    return (c >> 16) & 0xFF;
}

// A 4x2 texture: left half red, right half blue.
std::shared_ptr<Texture> halves() {
    std::vector<std::uint8_t> px;
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x) {
            const bool left = x < 2;
            px.insert(px.end(), {std::uint8_t(left ? 255 : 0), 0, std::uint8_t(left ? 0 : 255), 255});
        }
    return Texture::fromPixels(4, 2, std::move(px));
}

// A 960x540 game stage drawn at 1920x1080: every unit is 2 pixels.
struct Frame : ::testing::Test {
    std::shared_ptr<Stage> stage = std::make_shared<Stage>(960, 540, 0x102030);
    OffscreenRenderer out{1920, 1080};
    void draw() { out.render(*stage); }
};

}  // namespace

TEST_F(Frame, BackgroundQuadGradientAndLetterbox) {
    auto q = std::make_shared<Quad>(50, 20, 0xFF0000);
    q->setPosition(100, 100);
    stage->addChild(q);
    auto g = std::make_shared<Quad>(10, 100);
    g->setVertexColors(0x000000, 0xFFFFFF);
    g->setPosition(300, 0);
    stage->addChild(g);
    draw();
    EXPECT_EQ(out.readPixel(5, 5), 0x102030u);
    EXPECT_EQ(out.readPixel(201, 201), 0xFF0000u);
    EXPECT_EQ(out.readPixel(299, 239), 0xFF0000u);
    EXPECT_EQ(out.readPixel(301, 241), 0x102030u);
    // The gradient brightens downwards, about half way in the middle.
    const auto top = out.readPixel(605, 4), mid = out.readPixel(605, 100), bottom = out.readPixel(605, 196);
    EXPECT_LT(red(top), 20);
    EXPECT_NEAR(red(mid), 128, 12);
    EXPECT_GT(red(bottom), 235);

    // A wider window letterboxes the game area in black at both sides.
    OffscreenRenderer wide(2400, 1080);
    wide.render(*stage);
    EXPECT_DOUBLE_EQ(wide.viewportScale(), 2);
    EXPECT_EQ(wide.readPixel(100, 500), 0x000000u);
    EXPECT_EQ(wide.readPixel(2300, 500), 0x000000u);
    EXPECT_EQ(wide.readPixel(305, 500), 0x102030u);
    EXPECT_EQ(wide.readPixel(240 + 201, 201), 0xFF0000u);
    const Point p = wide.outputToStage(240 + 201, 201);
    EXPECT_NEAR(p.x, 100.5, 1e-9);
    EXPECT_NEAR(p.y, 100.5, 1e-9);
}

TEST_F(Frame, NativeLayerDrawsOnTopInOutputPixels) {
    auto main = std::make_shared<Quad>(960, 540, 0x00FF00);
    stage->addChild(main);
    Stage native(1920, 1080);
    auto strip = std::make_shared<Quad>(100, 10, 0xFF00FF);
    strip->setPosition(50, 20);
    native.addChild(strip);
    out.render(*stage, &native);
    EXPECT_EQ(out.readPixel(60, 25), 0xFF00FFu);   // 1:1 with the output, not scaled by 2
    EXPECT_EQ(out.readPixel(160, 25), 0x00FF00u);  // the main layer shows around it

    // A window made smaller than the device: the native layer is fitted like the main stage, so
    // a button at its right edge stays on screen and under the finger.
    OffscreenRenderer small(1000, 700);
    auto corner = std::make_shared<Quad>(40, 40, 0xFFFF00);
    corner->setPosition(1860, 20);
    native.addChild(corner);
    small.render(*stage, &native);
    // 1920x1080 into 1000x700: scale 1000/1920, 67.5 pixels of bar above and below.
    const double s = 1000.0 / 1920, top = (700 - 1080 * s) / 2;
    const int cx = int((1880 * s)), cy = int(top + 40 * s);
    EXPECT_EQ(small.readPixel(cx, cy), 0xFFFF00u);
    const Point n = small.outputToNative(1920, 1080, cx + 0.5, cy + 0.5);
    EXPECT_NEAR(n.x, 1880, 2);
    EXPECT_NEAR(n.y, 40, 2);
    EXPECT_EQ(native.hitTest(n), corner.get());
}

TEST_F(Frame, StoredPicturesReportTheirDisplaySize) {
    auto img = std::make_shared<Image>(
        Texture::fromPixels(64, 128, std::vector<std::uint8_t>(64 * 128 * 4, 255), Texture::STORED_SCALE));
    EXPECT_DOUBLE_EQ(img->width(), 27);
    EXPECT_DOUBLE_EQ(img->height(), 54);
    img->setPosition(100, 100);
    stage->addChild(img);
    draw();
    EXPECT_EQ(out.readPixel(2 * 126, 2 * 150), 0xFFFFFFu);
    EXPECT_EQ(out.readPixel(2 * 128, 2 * 150), 0x102030u);
}

TEST_F(Frame, AlphaAccumulatesThroughParents) {
    auto group = std::make_shared<Sprite>();
    group->setAlpha(0.5);
    auto q = std::make_shared<Quad>(10, 10, 0xFFFFFF);
    q->setAlpha(0.5);
    group->addChild(q);
    stage->setColor(0x000000);
    stage->addChild(group);
    draw();
    EXPECT_NEAR(red(out.readPixel(10, 10)), 64, 3);
}

TEST_F(Frame, RotatedImageSwapsItsHalves) {
    auto img = std::make_shared<Image>(halves());
    img->setScale(10);  // 40 x 20 units
    img->setPivot(2, 1);
    img->setPosition(200, 200);
    stage->addChild(img);
    draw();
    EXPECT_EQ(out.readPixel(2 * 185, 400), 0xFF0000u);
    EXPECT_EQ(out.readPixel(2 * 215, 400), 0x0000FFu);
    img->setRotation(std::numbers::pi);
    draw();
    EXPECT_EQ(out.readPixel(2 * 185, 400), 0x0000FFu);
    EXPECT_EQ(out.readPixel(2 * 215, 400), 0xFF0000u);
    // A quarter turn stands it upright: red above, blue below.
    img->setRotation(std::numbers::pi / 2);
    draw();
    EXPECT_EQ(out.readPixel(400, 2 * 188), 0xFF0000u);
    EXPECT_EQ(out.readPixel(400, 2 * 212), 0x0000FFu);
    EXPECT_EQ(out.readPixel(2 * 185, 400), 0x102030u);
}

TEST_F(Frame, ClipCircleShowsOnlyTheDisc) {
    auto group = std::make_shared<Sprite>();
    group->addChild(std::make_shared<Quad>(100, 100, 0x00FF00));
    group->setClipCircle(Circle{50, 50, 40});
    group->setPosition(100, 100);
    stage->addChild(group);
    draw();
    EXPECT_EQ(out.readPixel(300, 300), 0x00FF00u);          // centre
    EXPECT_EQ(out.readPixel(2 * 185, 300), 0x00FF00u);      // inside, near the edge
    EXPECT_EQ(out.readPixel(2 * 105, 2 * 105), 0x102030u);  // a corner of the square, outside the circle
    EXPECT_EQ(out.readPixel(2 * 195, 300), 0x102030u);
    // The clipped content follows its changes.
    std::static_pointer_cast<Quad>(group->getChildAt(0))->setColor(0xFF00FF);
    draw();
    EXPECT_EQ(out.readPixel(300, 300), 0xFF00FFu);
    // With nothing shown inside, nothing at all is drawn for the disc; shown again, it is back.
    group->getChildAt(0)->setVisible(false);
    draw();
    EXPECT_EQ(out.drawCallsLastFrame(), 0);
    EXPECT_EQ(out.readPixel(300, 300), 0x102030u);
    group->getChildAt(0)->setVisible(true);
    draw();
    EXPECT_EQ(out.readPixel(300, 300), 0xFF00FFu);
}

// A painter that only notes the picture it was last handed, to see whether a cache was retaken.
struct PictureWatch : Painter {
    std::uint64_t version = 0;
    double alpha = 0;
    void drawTriangles(const Vertex*, std::size_t, const int*, std::size_t, const Matrix&, double a,
                       const Texture* texture) override {
        version = texture ? texture->data()->version() : 0;
        alpha = a;
    }
    void pushClipRect(const Rect&) override {}
    void popClipRect() override {}
    double pixelScale() const override { return 2; }
};

TEST_F(Frame, ADiscWhoseContentOnlyFadesKeepsItsPictureAndLooksAsRetaken) {
    // content: 0 a quad, 1 a quad inside a plain group, 2 a quad beside another, 3 a quad with a shadow.
    for (int content = 0; content < 4; ++content) {
        SCOPED_TRACE(content);
        auto make = [&](double alpha) {
            auto disc = std::make_shared<Sprite>();
            disc->setClipCircle(Circle{50, 50, 40});
            auto q = std::make_shared<Quad>(100, 100, 0xFFFFFF);
            q->setAlpha(alpha);
            if (content == 1) {
                auto group = std::make_shared<Sprite>();
                group->setX(3);
                group->addChild(q);
                disc->addChild(group);
            } else {
                disc->addChild(q);
            }
            if (content == 2) disc->addChildAt(std::make_shared<Quad>(30, 30, 0xFF0000), 0);
            if (content == 3) q->setDropShadow(DropShadow{});
            return std::make_pair(disc, q);
        };
        auto [disc, q] = make(0.2);
        PictureWatch watch;
        disc->render(watch, Matrix::scaling(2, 2), 1);
        const std::uint64_t taken = watch.version;
        q->setAlpha(0.7);
        disc->render(watch, Matrix::scaling(2, 2), 1);
        EXPECT_EQ(watch.version == taken, content < 2);
        EXPECT_DOUBLE_EQ(watch.alpha, content < 2 ? 0.7 : 1);

        // Byte for byte what a disc made at that opacity shows.
        stage->addChild(disc);
        draw();
        const auto kept = out.readRgba(false);
        disc->removeFromParent();
        stage->addChild(make(0.7).first);
        draw();
        EXPECT_TRUE(kept == out.readRgba(false));
        stage->removeChildren();
    }
}

TEST(OffscreenRenderer, APictureDrawnMuchSmallerTakesTheTexelsEachPixelCoversAndFollowsTheirChanges) {
    // 8x4 texels: opaque red columns between transparent ones, drawn on 4x2 pixels.
    std::vector<std::uint8_t> px;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x) px.insert(px.end(), {255, 0, 0, std::uint8_t(x % 2 ? 0 : 255)});
    auto texture = Texture::fromPixels(8, 4, std::move(px));
    Stage stage(4, 2, 0x000000);
    stage.addChild(std::make_shared<Image>(texture));
    stage.getChildAt(0)->setScale(0.5);
    OffscreenRenderer out(4, 2);
    out.render(stage);
    for (int x = 0; x < 4; ++x) EXPECT_EQ(out.readPixel(x, 1), 0x800000u) << x;  // half red over black

    // The kept smaller copy is made again when the pixels change.
    auto& data = *texture->data();
    for (std::size_t i = 0; i < data.mutablePixels().size(); i += 4) data.mutablePixels()[i + 3] = 255;
    data.touch();
    out.render(stage);
    EXPECT_EQ(out.readPixel(2, 0), 0xFF0000u);
}

TEST_F(Frame, ClipRectAxisAlignedAndRotated) {
    auto group = std::make_shared<Sprite>();
    group->addChild(std::make_shared<Quad>(100, 100, 0xFFFF00));
    group->setClipRect(Rect{0, 0, 50, 100});
    group->setPosition(100, 100);
    stage->addChild(group);
    draw();
    EXPECT_EQ(out.readPixel(2 * 125, 300), 0xFFFF00u);
    EXPECT_EQ(out.readPixel(2 * 175, 300), 0x102030u);
    // Turned by a quarter, the visible half lies below the pivot instead of to its right.
    group->setRotation(std::numbers::pi / 2);
    draw();
    EXPECT_EQ(out.readPixel(2 * 50, 2 * 125), 0xFFFF00u);
    EXPECT_EQ(out.readPixel(2 * 50, 2 * 175), 0x102030u);
    group->setRotation(0.3);  // not axis-aligned: drawn through a texture
    draw();
    const Point inside = group->localToGlobal({25, 50}), outside = group->localToGlobal({75, 50});
    EXPECT_EQ(out.readPixel(int(inside.x * 2), int(inside.y * 2)), 0xFFFF00u);
    EXPECT_EQ(out.readPixel(int(outside.x * 2), int(outside.y * 2)), 0x102030u);
}

TEST_F(Frame, FlattenedGroupShowsItsCachedLookUntilUnflattened) {
    auto group = std::make_shared<Sprite>();
    auto q = std::make_shared<Quad>(20, 20, 0xFF0000);
    group->addChild(q);
    group->setPosition(10, 10);
    stage->addChild(group);
    group->flatten();
    draw();
    EXPECT_EQ(out.readPixel(40, 40), 0xFF0000u);
    q->setColor(0x0000FF);
    group->setX(20);  // moving the group itself is fine: the cache moves along
    draw();
    EXPECT_EQ(out.readPixel(60, 40), 0xFF0000u);
    EXPECT_EQ(out.readPixel(30, 40), 0x102030u);
    group->flatten();  // a new capture takes the current look
    draw();
    EXPECT_EQ(out.readPixel(60, 40), 0x0000FFu);
    q->setColor(0x00FF00);
    draw();
    EXPECT_EQ(out.readPixel(60, 40), 0x0000FFu);
    group->unflatten();
    draw();
    EXPECT_EQ(out.readPixel(60, 40), 0x00FF00u);
}

TEST_F(Frame, DropShadowFallsBesideTheObject) {
    stage->setColor(0xFFFFFF);
    auto q = std::make_shared<Quad>(40, 40, 0xFFFFFF);
    q->setPosition(100, 100);
    q->setDropShadow(DropShadow{.offsetX = 6, .offsetY = 6, .blur = 1, .color = 0x000000, .alpha = 1});
    stage->addChild(q);
    draw();
    EXPECT_EQ(out.readPixel(2 * 120, 2 * 120), 0xFFFFFFu);  // the object itself covers its shadow
    EXPECT_LT(red(out.readPixel(2 * 143, 2 * 125)), 60);    // shadow to the right
    EXPECT_LT(red(out.readPixel(2 * 125, 2 * 143)), 60);    // and below
    EXPECT_EQ(out.readPixel(2 * 95, 2 * 120), 0xFFFFFFu);   // nothing to the left
    // The edge is soft: a pixel at the shadow's rim is neither white nor black.
    const int rim = red(out.readPixel(2 * 146, 2 * 125));
    EXPECT_GT(rim, 30);
    EXPECT_LT(rim, 230);
}

TEST_F(Frame, ShapesAndTextDraw) {
    auto s = std::make_shared<Shape>();
    s->beginFill(0x00FF00);
    s->drawPolygon({{0, 0}, {40, 0}, {40, 40}, {20, 10}, {0, 40}});  // a notch cut into the bottom
    s->setPosition(100, 100);
    stage->addChild(s);
    BitmapFont::registerFont("render-test", testfont::make());
    auto tf = std::make_shared<TextField>(200, 20, "AB", "render-test", 20, 0xFFFFFF);
    tf->setPosition(300, 100);
    stage->addChild(tf);
    draw();
    EXPECT_EQ(out.readPixel(2 * 120, 2 * 105), 0x00FF00u);
    EXPECT_EQ(out.readPixel(2 * 120, 2 * 130), 0x102030u);  // inside the notch
    EXPECT_EQ(out.readPixel(2 * 105, 2 * 130), 0x00FF00u);
    // Glyph blocks at size 20: 12 wide, 16 high, 4 below the top, one every 12 units.
    EXPECT_EQ(out.readPixel(2 * 305, 2 * 110), 0xFFFFFFu);
    EXPECT_EQ(out.readPixel(2 * 317, 2 * 110), 0xFFFFFFu);
    EXPECT_EQ(out.readPixel(2 * 330, 2 * 110), 0x102030u);
    EXPECT_EQ(out.readPixel(2 * 305, 2 * 102), 0x102030u);
    BitmapFont::unregisterFont("render-test");
}

// The silhouette a drop shadow is made of: white, its alpha the rounded-down mean of the window
// with the edge repeated outwards (the browser's shader does the same sums, so both agree).
TEST(RenderTexture, BlurSilhouetteIsWhiteWithRoundedDownBoxMeans) {
    struct Case {
        int dotX, radius, passes;
        std::vector<int> alphas;
    };
    const std::vector<Case> cases = {
        {2, 0, 1, {0, 0, 255, 0, 0}},     // no blur: only the colour goes white
        {2, 1, 1, {0, 85, 85, 85, 0}},    // 255 / 3
        {0, 1, 1, {170, 85, 0, 0, 0}},    // the edge pixel stands in beyond the edge
        {2, 1, 2, {28, 56, 85, 56, 28}},  // a second pass over the first
        {2, 2, 1, {51, 51, 51, 51, 51}},  // a window as wide as the row
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "dot " << c.dotX << " radius " << c.radius << " passes " << c.passes);
        auto rt = std::make_shared<RenderTexture>(5, 1);
        Quad dot(1, 1, 0xFF0000);
        dot.setX(c.dotX);
        rt->draw(dot);
        rt->blurSilhouette(c.radius, c.passes);
        for (int x = 0; x < 5; ++x) {
            const std::uint32_t p = rt->argbAt(x, 0);
            EXPECT_EQ(int(p >> 24), c.alphas[x]) << "x " << x;
            if (p >> 24) {
                EXPECT_EQ(p & 0xFFFFFF, 0xFFFFFFu) << "x " << x;
            }
        }
    }
}

// A silhouette drawn again in the same texture is blurred again only around what changed: after
// each change it equals the same picture blurred in a new texture.
TEST(RenderTexture, ABlurRedoneAroundAChangeEqualsABlurAfresh) {
    struct Picture {
        double barX, barY, barWidth, dotX;
    };
    struct Case {
        const char* what;
        int radius, passes;
        std::vector<Picture> frames;
    };
    const std::vector<Case> cases = {
        {"a bar moving inside",
         2,
         2,
         {{10, 8, 6, 40}, {12, 8, 6, 40}, {14.5, 8.25, 6, 40}, {14.5, 8.25, 6, 40}}},
        {"a dot at the edge", 3, 2, {{10, 8, 6, 40}, {10, 8, 6, 59}, {10, 8, 6, 0}}},
        {"a bar growing to the edge",
         1,
         3,
         {{10, 8, 6, 40}, {10, 8, 30, 40}, {10, 8, 50, 40}, {10, 8, 6, 40}}},
        {"a wide window", 9, 2, {{10, 8, 6, 40}, {30, 20, 6, 40}}},
    };
    auto drawn = [](RenderTexture& rt, const Picture& p) {
        Quad back(40, 16, 0x3050A0);
        back.setPosition(5, 5);
        rt.draw(back);
        Quad bar(p.barWidth, 12, 0xFFFFFF);
        bar.setAlpha(0.6);
        bar.setPosition(p.barX, p.barY);
        rt.draw(bar);
        Quad dot(1, 1, 0xFF0000);
        dot.setPosition(p.dotX, 39);
        rt.draw(dot);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RenderTexture kept(60, 40);
        for (std::size_t f = 0; f < c.frames.size(); ++f) {
            SCOPED_TRACE(testing::Message() << "frame " << f);
            kept.clear();
            drawn(kept, c.frames[f]);
            kept.blurSilhouette(c.radius, c.passes);
            RenderTexture fresh(60, 40);
            drawn(fresh, c.frames[f]);
            fresh.blurSilhouette(c.radius, c.passes);
            int differing = 0;
            for (int y = 0; y < 40; ++y)
                for (int x = 0; x < 60; ++x) differing += kept.argbAt(x, y) != fresh.argbAt(x, y);
            EXPECT_EQ(differing, 0);
        }
    }
}

TEST(RenderTexture, DrawsWithStraightAlphaAndShowsInAnImage) {
    auto rt = std::make_shared<RenderTexture>(10, 10);
    Quad q(10, 10, 0xFF0000);
    q.setAlpha(0.5);
    rt->draw(q);
    const std::uint32_t p = rt->argbAt(5, 5);
    EXPECT_NEAR(int(p >> 24), 128, 2);
    EXPECT_EQ(p & 0xFFFFFF, 0xFF0000u);  // not darkened by the transparent background
    rt->clear(0x00FF00, 1);
    EXPECT_EQ(rt->argbAt(0, 0), 0xFF00FF00u);

    Stage stage(20, 20, 0);
    auto img = std::make_shared<Image>(rt);
    stage.addChild(img);
    OffscreenRenderer out(20, 20);
    out.render(stage);
    EXPECT_EQ(out.readPixel(5, 5), 0x00FF00u);
    EXPECT_EQ(out.readPixel(15, 15), 0x000000u);
}

// A render texture not drawn yet holds no bytes of its own, yet reads, shows and uploads as clear.
TEST(RenderTexture, NotDrawnYetIsClearEverywhere) {
    auto rt = std::make_shared<RenderTexture>(4, 3);
    EXPECT_TRUE(rt->data()->isBlank());
    EXPECT_EQ(rt->argbAt(1, 1), 0u);
    EXPECT_FALSE(rt->isOpaque());
    EXPECT_EQ(rt->data()->pixels(), std::vector<std::uint8_t>(4 * 3 * 4, 0));
    Stage stage(8, 8, 0x336699);
    auto img = std::make_shared<Image>(rt);
    img->setScale(2);
    img->setRotation(0.01);  // through the renderer's own upload
    stage.addChild(img);
    OffscreenRenderer out(8, 8);
    out.render(stage);
    EXPECT_EQ(out.readPixel(3, 3), 0x336699u);
}

TEST(Renderer, UploadsAgainAfterADeviceResetAndDropsDeadTextures) {
    // Turned slightly, the image goes through the renderer's own textures (upright ones are
    // copied straight from their pixels by the offscreen target).
    Stage stage(10, 10, 0);
    auto img = std::make_shared<Image>(halves());
    img->setScale(5);
    img->setRotation(0.01);
    stage.addChild(img);
    OffscreenRenderer out(10, 10);
    out.render(stage);
    EXPECT_EQ(out.numUploadedTextures(), 1);
    out.handleDeviceReset();
    EXPECT_EQ(out.numUploadedTextures(), 0);
    out.render(stage);
    EXPECT_EQ(out.readPixel(2, 2), 0xFF0000u);
    EXPECT_EQ(out.numUploadedTextures(), 1);
    img->removeFromParent();
    img.reset();
    for (int i = 0; i < 130; ++i) out.render(stage);
    EXPECT_EQ(out.numUploadedTextures(), 0);
}

TEST(Renderer, SavesPng) {
    Stage stage(8, 8, 0x336699);
    OffscreenRenderer out(8, 8);
    out.render(stage);
    const std::string path = ::testing::TempDir() + "/render-test.png";
    ASSERT_TRUE(out.savePng(path));
    auto t = Texture::fromFile(path);
    EXPECT_EQ(t->pixelWidth(), 8);
    EXPECT_EQ(t->argbAt(3, 3), 0xFF336699u);
    std::remove(path.c_str());
}

namespace {

// A cached group that takes its picture again whenever what it holds changed.
class RetakingGroup : public Sprite {
  public:
    RetakingGroup() { flatten(); }

  protected:
    void draw(Painter& painter, const Matrix& matrix, double alpha) override {
        if (revision() != taken_) retakeFlattened(), taken_ = revision();
        Sprite::draw(painter, matrix, alpha);
    }

  private:
    std::uint64_t taken_ = 0;
};

// Overlapping bars, a graded one, a picture, a disc with a shadow and a group inside a group.
struct CachedScene {
    std::shared_ptr<Stage> stage = std::make_shared<Stage>(480, 270, 0x102030);
    std::shared_ptr<Sprite> cached;
    std::vector<std::shared_ptr<DisplayObject>> parts;
    std::shared_ptr<Quad> inner = std::make_shared<Quad>(12, 12, 0x40C0C0);

    explicit CachedScene(bool round) {
        if (round) {
            cached = std::make_shared<Sprite>();
            cached->setClipCircle(Circle{50, 40, 38});
        } else {
            cached = std::make_shared<RetakingGroup>();
        }
        cached->setPosition(30.5, 20.25);
        auto a = std::make_shared<Quad>(90, 20, 0xC04040);
        auto b = std::make_shared<Quad>(40, 50, 0x4040C0);
        b->setPosition(10, 10);
        b->setVertexColors(0x4040C0, 0xC0C040);
        auto c = std::make_shared<Quad>(30, 30, 0x40C040);
        c->setPosition(50, 30);
        auto d = std::make_shared<Image>(halves());
        d->setPosition(20, 50);
        d->setScale(6.3);
        auto disc = std::make_shared<Shape>();
        disc->beginFill(0xFFC629);
        disc->drawCircle(0, 0, 9);
        disc->setPosition(70, 15);
        disc->setDropShadow(DropShadow{1.5, 1.5, 2, 0x000000, 0.6});
        auto group = std::make_shared<Sprite>();
        group->setPosition(5, 60);
        group->addChild(inner);
        parts = {a, b, c, d, disc, group};
        for (const auto& p : parts) cached->addChild(p);
        stage->addChild(cached);
    }
};

}  // namespace

// A cached group (flattened and taken again on change, or seen through a circle) in which a few
// things change at a time redraws only their part of its picture: after every change the picture
// equals the same group's picture taken whole.
TEST(CachedDrawing, AChangeRedrawsItsPartAndLooksAsTakenWhole) {
    const std::vector<std::function<void(CachedScene&)>> changes = {
        [](CachedScene& s) { static_cast<Quad&>(*s.parts[1]).setVertexColors(0xFF0000, 0x00FF00); },
        [](CachedScene& s) { s.parts[2]->setX(s.parts[2]->x() + 0.37); },
        [](CachedScene& s) { s.parts[4]->setAlpha(0.5); },
        [](CachedScene& s) { s.parts[1]->setVisible(false); },
        [](CachedScene& s) { s.parts[3]->setPosition(45, 20); },
        [](CachedScene& s) { s.inner->setColor(0xF0F0F0); },
        [](CachedScene& s) { s.parts[4]->setY(s.parts[4]->y() + 1.3); },
        [](CachedScene& s) {
            s.parts[1]->setVisible(true);
            static_cast<Quad&>(*s.parts[0]).setSize(120, 20);  // past the picture's edge
        },
    };
    for (const bool round : {false, true}) {
        SCOPED_TRACE(round ? "through a circle" : "flattened");
        CachedScene kept(round);
        OffscreenRenderer keptOut(720, 405), wholeOut(720, 405);  // 1.5 pixels a unit
        keptOut.render(*kept.stage);
        for (std::size_t step = 0; step < changes.size(); ++step) {
            changes[step](kept);
            keptOut.render(*kept.stage);
            CachedScene whole(round);
            for (std::size_t k = 0; k <= step; ++k) changes[k](whole);
            wholeOut.render(*whole.stage);
            ASSERT_EQ(keptOut.readRgba(false), wholeOut.readRgba(false)) << "change " << step;
        }
    }
}

// A render texture is shown from the surface it was drawn in, premultiplied, with no straight copy:
// every way of showing it (1:1, averaged down, turned, faded) gives the pixels its straight bytes
// give, and a part of it kept as a texture of its own keeps the picture when the rest goes.
TEST(RenderTexture, ShownFromItsOwnSurfaceAsItsStraightBytesWouldShow) {
    auto rt = std::make_shared<RenderTexture>(16, 16, 2);
    Sprite content;
    auto soft = std::make_shared<Quad>(16, 16, 0x3080F0);
    for (int corner = 0; corner < 4; ++corner) soft->setVertexAlpha(corner, 0.1 + 0.3 * corner);
    content.addChild(soft);
    auto edge = std::make_shared<Shape>();
    edge->beginFill(0xF04010, 0.8);
    edge->drawCircle(8, 8, 5);
    content.addChild(edge);
    rt->draw(content);
    ASSERT_NE(rt->data()->drawnPixels(), nullptr);
    const auto straight = Texture::fromPixels(32, 32, rt->data()->pixels(), 2);

    auto shown = [](const std::shared_ptr<Texture>& texture, int way) {
        Stage stage(40, 40, 0x204060);
        auto img = std::make_shared<Image>(texture);
        img->setPosition(4, 4);
        if (way == 1) img->setScale(0.4);
        if (way == 2) img->setRotation(0.3);
        if (way == 3) img->setAlpha(0.55);
        stage.addChild(img);
        OffscreenRenderer out(80, 80);
        out.render(stage);
        return out.readRgba(false);
    };
    for (int way = 0; way < 4; ++way) EXPECT_TRUE(shown(rt, way) == shown(straight, way)) << "way " << way;

    auto part = Texture::fromTexture(rt, Rect{2, 2, 10, 10});
    const auto before = shown(part, 0);
    rt.reset();
    EXPECT_TRUE(shown(part, 0) == before);
}
