/*
 * Checks how text fields measure, wrap and align their text, how UTF-8 is decoded, and how bitmap
 * fonts are registered and read from descriptor files. A field names its font by a string that is
 * looked up in a registry shared by the whole process, so a font may be registered after the field
 * that uses it. Because that registry outlives a single test, each test takes out the names it put
 * in, either through the fixture or by its own last call. The expected sizes are worked out from
 * the fixed metrics of the small test font, except where the game's own fonts are compared with
 * their parsed descriptors.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

#include "TextTestFont.h"
#include "engine/display/Sprite.h"
#include "engine/display/TextField.h"
#include "engine/display/Utf8.h"
#include "support/GameHarness.h"

using namespace engine;

namespace {

// Glyphs of the test font at size 10 advance 6 and lines are 12 high; at size 20, 12 and 24.
struct TextFixture : ::testing::Test {
    // Runs before each test of the fixture, so every one starts with a newly made font under the
    // name "test", and TearDown takes the name out again.
    void SetUp() override { BitmapFont::registerFont("test", testfont::make()); }
    void TearDown() override { BitmapFont::unregisterFont("test"); }
};

}  // namespace

TEST_F(TextFixture, AutoSizeFollowsTheText) {
    TextField tf(50, 20, "ABCD", "test", 20);
    EXPECT_EQ(tf.boxWidth(), 50);
    // Four glyphs of 12 give 48 and one line gives 24. The text bounds are those of the text
    // itself, even where it is taller than the 20-high box.
    EXPECT_EQ(tf.textBounds(), (Rect{0, 0, 48, 24}));
    tf.setAutoSize(AutoSize::HORIZONTAL);
    EXPECT_EQ(tf.boxWidth(), 48);
    // Horizontal sizing fits the width alone: the height stays at the 20 given, although the line
    // needs 24.
    EXPECT_EQ(tf.boxHeight(), 20);
    tf.setAutoSize(AutoSize::BOTH_DIRECTIONS);
    tf.setText("AB\nABCDEF");
    // The longest line sets the width, 6 x 12 = 72, and the two lines set the height, 2 x 24 = 48.
    EXPECT_EQ(tf.boxWidth(), 72);
    EXPECT_EQ(tf.boxHeight(), 48);
    EXPECT_EQ(tf.width(), 72);  // its bounds are its box
    tf.setLeading(3);
    // Leading is added between lines, not after the last one: 24 + 3 + 24 = 51.
    EXPECT_EQ(tf.boxHeight(), 51);
    tf.setText("");
    EXPECT_EQ(tf.boxWidth(), 0);
    EXPECT_EQ(tf.numLines(), 0);
    // Kerning pulls "V" towards "A".
    tf.setText("AV");
    // Two glyphs would advance 24; the pair's kerning takes 4 off at this size.
    EXPECT_EQ(tf.boxWidth(), 20);
}

// A container asked for its bounds again answers from what it measured while nothing inside
// changed; a text that moved, and one whose font came only after it was first measured, are
// measured anew.
TEST(TextBounds, AContainerFollowsItsTextsAndTheFontsTheyGet) {
    Sprite holder;
    auto tf = std::make_shared<TextField>(0, 0, "ABCD", "late", 20);
    tf->setAutoSize(AutoSize::BOTH_DIRECTIONS);
    holder.addChild(tf);
    const Matrix twice = Matrix::scaling(2, 2);
    // This measurement has to come before the font is registered: it leaves an empty result in the
    // holder, which the next check shows is not reused.
    EXPECT_EQ(holder.boundsWith(twice).width, 0);
    BitmapFont::registerFont("late", testfont::make());
    // Nothing was called on the text or the holder in between, so the font's arrival alone must
    // make the old result stale. The 48 x 24 text comes out doubled by the matrix.
    EXPECT_EQ(holder.boundsWith(twice), (Rect{0, 0, 96, 48}));
    tf->setX(5);
    // The matrix applies to the child's position as well, so x = 5 becomes 10.
    EXPECT_EQ(holder.boundsWith(twice), (Rect{10, 0, 96, 48}));
    // A different matrix over the same unchanged content must not get the answer kept for the
    // doubled one.
    EXPECT_EQ(holder.boundsWith(Matrix{}), (Rect{5, 0, 48, 24}));
    BitmapFont::unregisterFont("late");
}

TEST_F(TextFixture, WrapsAtTheBoxWidthBetweenWords) {
    TextField tf(60, 10, "ab cd ef", "test", 10);  // 6 per glyph: "ab cd" is 30, "ab cd ef" 48
    tf.setAutoSize(AutoSize::VERTICAL);
    EXPECT_EQ(tf.numLines(), 1);
    tf.setWidth(40);
    // "ab cd ef" needs 48 and only 40 is there, so the break falls after "cd", leaving lines of 30
    // and 12.
    EXPECT_EQ(tf.numLines(), 2);
    EXPECT_EQ(tf.boxWidth(), 40);
    EXPECT_EQ(tf.boxHeight(), 24);
    EXPECT_EQ(tf.textBounds().width, 30);  // the trailing space does not count
    tf.setText("abcdefghij");              // one word of 60 on a 40 line is split
    // Six glyphs take 36 and a seventh would reach 42, so the word splits into six and four.
    EXPECT_EQ(tf.numLines(), 2);
    tf.setWordWrap(false);
    EXPECT_EQ(tf.numLines(), 1);
    tf.setWordWrap(true);
    tf.setText("ab\n\ncd");  // an empty line still takes its height
    EXPECT_EQ(tf.numLines(), 3);
    EXPECT_EQ(tf.boxHeight(), 36);
}

TEST_F(TextFixture, AlignsInsideTheBox) {
    TextField tf(100, 40, "ABCD", "test", 10);  // 24 wide, 12 high
    tf.setHAlign(HAlign::CENTER);
    tf.setVAlign(VAlign::CENTER);
    // Half of the free space goes before the text: (100 - 24) / 2 = 38 and (40 - 12) / 2 = 14.
    EXPECT_EQ(tf.textBounds(), (Rect{38, 14, 24, 12}));
    tf.setHAlign(HAlign::RIGHT);
    tf.setVAlign(VAlign::BOTTOM);
    // All of the free space goes before it: 100 - 24 = 76 and 40 - 12 = 28.
    EXPECT_EQ(tf.textBounds(), (Rect{76, 28, 24, 12}));
}

TEST_F(TextFixture, Utf8AndMissingGlyphs) {
    TextField tf(100, 20, "Пр", "test", 10);
    tf.setAutoSize(AutoSize::HORIZONTAL);
    EXPECT_EQ(tf.boxWidth(), 12);
    tf.setText("Ж");              // not in the font: drawn as "?"
    EXPECT_EQ(tf.boxWidth(), 0);  // measured as nothing, but laid out as the fallback
    // The two bytes D0 9F form one letter, while FF can never occur in UTF-8 and becomes the
    // replacement character.
    EXPECT_EQ(decodeUtf8("a\xD0\x9F\xFF"), std::u32string(U"aП\uFFFD"));
    // Each byte of the unfinished sequence gives a replacement character of its own, hence two.
    EXPECT_EQ(decodeUtf8("\xE2\x82"), std::u32string(U"\uFFFD\uFFFD"));  // cut short
    // No such font: nothing is laid out, nothing breaks; the font may come later.
    TextField orphan(80, 20, "AB", "later", 10);
    orphan.setAutoSize(AutoSize::HORIZONTAL);
    EXPECT_EQ(orphan.boxWidth(), 0);
    BitmapFont::registerFont("later", testfont::make());
    // The field was not touched since it measured 0; asking for the width again finds the font and
    // gives 2 x 6.
    EXPECT_EQ(orphan.boxWidth(), 12);
    BitmapFont::unregisterFont("later");
}

TEST(BitmapFont, AFontRegisteredToBeReadLaterIsReadOnceAtItsFirstUse) {
    int reads = 0;
    BitmapFont::registerFont("lazy", std::function<std::shared_ptr<BitmapFont>()>([&] {
                                 ++reads;
                                 return testfont::make();
                             }));
    // Registering only stores the function; the count shows that it has not run yet.
    EXPECT_EQ(reads, 0);
    TextField tf(80, 20, "AB", "lazy", 10);
    tf.setAutoSize(AutoSize::HORIZONTAL);
    EXPECT_EQ(tf.boxWidth(), 12);
    EXPECT_EQ(BitmapFont::get("lazy"), BitmapFont::get("lazy"));
    // Measuring the field caused the one read, and both lookups after it got the same font object.
    EXPECT_EQ(reads, 1);
    BitmapFont::unregisterFont("lazy");
    EXPECT_EQ(BitmapFont::get("lazy"), nullptr);

    // One that cannot be read says so at every use, as a missing file at start-up did.
    BitmapFont::registerFont(
        "broken", std::function<std::shared_ptr<BitmapFont>()>([]() -> std::shared_ptr<BitmapFont> {
            throw std::runtime_error("Cannot open the font descriptor broken.json");
        }));
    EXPECT_THROW(BitmapFont::get("broken"), std::runtime_error);
    // The second throw shows that a failed read is not remembered as a missing font, which would
    // give null instead.
    EXPECT_THROW(BitmapFont::get("broken"), std::runtime_error);
    BitmapFont::unregisterFont("broken");
}

TEST(BitmapFont, LoadsItsDescriptorAndRefusesBrokenOnes) {
    const std::string dir = ::testing::TempDir();
    const std::string json = dir + "/font-test.json";
    {
        std::ofstream(json)
            << R"({"face": "X", "size": 8, "lineHeight": 10, "base": 7, "scaleW": 4, "scaleH": 4,
            "chars": [{"id": 65, "x": 0, "y": 0, "width": 2, "height": 3, "xoffset": 1, "yoffset": 2, "xadvance": 4}],
            "kernings": []})";
    }
    // 4 x 4 pixels of four bytes each make the 64 bytes.
    auto atlas = Texture::fromPixels(4, 4, std::vector<std::uint8_t>(64, 255));
    nlohmann::json j = nlohmann::json::parse(std::ifstream(json));
    auto font = BitmapFont::fromJson(j, atlas);
    EXPECT_EQ(font->lineHeight(), 10);
    ASSERT_NE(font->glyph(U'A'), nullptr);
    EXPECT_EQ(font->glyph(U'A')->xAdvance, 4);
    EXPECT_EQ(font->glyph(U'A')->texture->pixelRegion(), (Rect{0, 0, 2, 3}));
    EXPECT_EQ(font->glyph(U'B'), nullptr);
    j.erase("lineHeight");
    EXPECT_THROW(BitmapFont::fromJson(j, atlas), std::runtime_error);
    EXPECT_THROW(BitmapFont::load(dir + "/no-such.json", dir + "/no-such.png"), std::runtime_error);
    // The descriptor is good here, so the error comes from the missing image.
    EXPECT_THROW(BitmapFont::load(json, dir + "/no-such.png"), std::runtime_error);
    std::remove(json.c_str());
}

// The game's fonts read from their files give every glyph and kerning pair the parsed descriptor
// gives, and a broken file is refused with the same errors.
TEST(BitmapFont, ReadsTheGameFontsAsTheirParsedDescriptorsSay) {
    const auto fonts = tallyhaven::testing::assetDir() / "fonts";
    for (const char* name : {"pt_sansBM", "bangersBM"}) {
        SCOPED_TRACE(name);
        const std::string json = (fonts / (std::string(name) + ".json")).string();
        const std::string png = (fonts / (std::string(name) + ".png")).string();
        const auto read = BitmapFont::load(json, png);
        const nlohmann::json j = nlohmann::json::parse(std::ifstream(json));
        const auto parsed = BitmapFont::fromJson(j, Texture::fromFile(png));
        EXPECT_EQ(read->face(), parsed->face());
        EXPECT_EQ(read->lineHeight(), parsed->lineHeight());
        EXPECT_EQ(read->baseline(), parsed->baseline());
        for (const auto& c : j["chars"]) {
            const char32_t id = c["id"].get<char32_t>();
            const auto *a = read->glyph(id), *b = parsed->glyph(id);
            // Stops the test before the pointer is used in the comparisons below.
            ASSERT_NE(a, nullptr);
            EXPECT_EQ(a->xAdvance, b->xAdvance);
            EXPECT_EQ(a->xOffset, b->xOffset);
            EXPECT_EQ(a->yOffset, b->yOffset);
            // A glyph may have no texture, so both sides must agree on that before the regions are
            // compared.
            EXPECT_EQ(a->texture != nullptr, b->texture != nullptr);
            if (a->texture) EXPECT_EQ(a->texture->pixelRegion(), b->texture->pixelRegion());
        }
        // Without any pairs the loop below would pass without checking anything.
        ASSERT_FALSE(j["kernings"].empty());
        for (const auto& k : j["kernings"]) {
            const char32_t first = k["first"].get<char32_t>(), second = k["second"].get<char32_t>();
            EXPECT_EQ(read->kerning(first, second), k["amount"].get<double>());
        }
    }
}

TEST(BitmapFont, RefusesBrokenDescriptorFiles) {
    // A real image is used so that the errors expected below can come only from the descriptor.
    const std::string png = (tallyhaven::testing::assetDir() / "fonts" / "bangersBM.png").string();
    const std::string json = ::testing::TempDir() + "/broken-font.json";
    // A complete glyph, shared by the cases whose fault lies elsewhere, so that each has a single
    // thing wrong.
    const std::string glyph =
        R"({"id": 65, "x": 0, "y": 0, "width": 2, "height": 3, "xoffset": 1, "yoffset": 2, "xadvance": 4})";
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"not JSON", R"({"face": "X", "size": 8,)"},
        {"not an object", "[1, 2]"},
        {"a metric missing", R"({"face": "X", "size": 8, "base": 7, "chars": [)" + glyph + "]}"},
        {"a metric not a number",
         R"({"face": "X", "size": 8, "lineHeight": "10", "base": 7, "chars": [)" + glyph + "]}"},
        {"no chars", R"({"face": "X", "size": 8, "lineHeight": 10, "base": 7, "chars": 3})"},
        {"a glyph not an object", R"({"face": "X", "size": 8, "lineHeight": 10, "base": 7, "chars": [7]})"},
        {"a glyph without its advance",
         R"({"face": "X", "size": 8, "lineHeight": 10, "base": 7, "chars": [{"id": 65, "x": 0, "y": 0, "width": 2, "height": 3, "xoffset": 1, "yoffset": 2}]})"},
        {"a kerning pair without its amount",
         R"({"face": "X", "size": 8, "lineHeight": 10, "base": 7, "chars": [)" + glyph +
             R"(], "kernings": [{"first": 65, "second": 65}]})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The temporary stream closes at the end of the statement, so the text is fully on disk
        // before the load; opening it again empties the previous case.
        std::ofstream(json) << c.text;
        EXPECT_THROW(BitmapFont::load(json, png), std::runtime_error);
    }
    // What a descriptor holds beyond the numbers a font needs is passed over.
    std::ofstream(json)
        << R"({"face": "X", "info": {"size": "big", "padding": [1, 2]}, "size": 8, "lineHeight": 10,
        "base": 7, "pages": ["x.png"], "chars": [)"
        << glyph << R"(, {"id": 66, "x": 2, "y": 0, "width": 2, "height": 3,
        "xoffset": 0, "yoffset": 0, "xadvance": 5, "page": 0, "chnl": [15]}], "kernings": [{"first": 65, "second": 66, "amount": -1}]})";
    const auto font = BitmapFont::load(json, png);
    // The "size" inside "info" is text, yet the load succeeds, so a nested key is not mistaken for
    // the font's own.
    EXPECT_EQ(font->lineHeight(), 10);
    ASSERT_NE(font->glyph(U'B'), nullptr);
    EXPECT_EQ(font->glyph(U'B')->xAdvance, 5);
    EXPECT_EQ(font->kerning(U'A', U'B'), -1);
    std::remove(json.c_str());
}
