#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/display/BitmapFont.h"
#include "engine/display/PicturePrefetch.h"
#include "engine/display/PixelFile.h"
#include "engine/display/Texture.h"
#include "support/GameHarness.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;
using engine::PicturePrefetch;

namespace {

constexpr const char* BUILD = "1.2.3 /opt/game/assets";

void writeList(const fs::path& dir, const std::string& text) {
    std::ofstream(dir / PicturePrefetch::LIST_FILE, std::ios::binary) << text;
}

// The assets' folder with one picture of the game in it, its pixels laid beside it.
struct PrefetchedAssets : ::testing::Test {
    tallyhaven::testing::TempDir dir;
    fs::path png = dir.path() / "pictures" / "star.png";
    void SetUp() override {
        fs::create_directories(png.parent_path());
        fs::copy_file(tallyhaven::testing::assetDir() / "pictures" / "star.png", png);
        ASSERT_TRUE(
            engine::PixelFile::writeBeside(png.string(), *engine::Texture::fromFile(png.string())->data()));
    }
};

}  // namespace

TEST(PicturePrefetchTest, KeepsTheListForTheSameBuildAndItsPartsForTheSameOutput) {
    tallyhaven::testing::TempDir dir;
    const PicturePrefetch::List list{
        BUILD, "1280x720", {{"fonts/body.png", {{0, 0, 20, 30, 114, 114}}}, {"pictures/star.png", {}}}};
    ASSERT_TRUE(PicturePrefetch::record(dir.path(), list));
    EXPECT_EQ(PicturePrefetch::recorded(dir.path(), BUILD, "1280x720"), list.files);
    // Another window size draws at other sizes: the pictures are still the start's.
    EXPECT_EQ(PicturePrefetch::recorded(dir.path(), BUILD, "844x390"),
              (std::vector<PicturePrefetch::File>{{"fonts/body.png", {}}, {"pictures/star.png", {}}}));
    EXPECT_TRUE(PicturePrefetch::recorded(dir.path(), "1.2.4 /opt/game/assets", "1280x720").empty());
}

// A list the game did not write is not followed in any part: it might name any file.
TEST(PicturePrefetchTest, IgnoresAListItDidNotWrite) {
    const std::string head = R"({"build":"1.2.3 /opt/game/assets","output":"1280x720","pictures":)";
    const char* lists[] = {
        "not json",
        R"({"build":"1.2.3 /opt/game/assets","pictures":[]})",
        R"([["pictures/../../home/user/.ssh/id_rsa.png",[]]])",
        R"([["/etc/passwd.png",[]]])",
        R"([["pictures/star.jpg",[]]])",
        R"([["sounds/music.png",[]]])",
        R"([["pictures/sub/star.png",[]]])",
        R"([["pictures/star.png",[[0,0,20,30,114]]]])",
        R"([["pictures/star.png",[[0,0,20,30,114.5,114]]]])",
        R"([["pictures/star.png",[[0,0,20,30,1,1]]]])",
        R"([["pictures/star.png",[[-4,0,20,30,114,114]]]])",
        R"([["pictures/star.png",[[16380,0,20,30,114,114]]]])",
        R"([["pictures/star.png"]])",
    };
    tallyhaven::testing::TempDir dir;
    for (const char* list : lists) {
        const std::string text = std::string(list).front() == '[' ? head + list + "}" : list;
        writeList(dir.path(), text);
        EXPECT_TRUE(PicturePrefetch::recorded(dir.path(), BUILD, "1280x720").empty()) << text;
    }
    writeList(dir.path(), head + R"([["pictures/star.png",[[0,0,20,30,114,114]]]]})");
    EXPECT_EQ(PicturePrefetch::recorded(dir.path(), BUILD, "1280x720").size(), 1u);
}

TEST_F(PrefetchedAssets, GivesThePicturesPixelsWithItsPartsAlreadyAveraged) {
    const auto read = engine::PixelFile::readBeside(png.string());
    ASSERT_TRUE(read);
    const engine::TextureData::Part part{0, 0, read->width(), read->height(), 114, 114};
    // A part that lies outside the picture is passed over.
    const engine::TextureData::Part outside{0, 0, read->width() + 1, read->height(), 114, 114};
    {
        PicturePrefetch prefetch(dir.path(), {{"pictures/star.png", {part, outside}}});
        if (!prefetch.readsAhead()) GTEST_SKIP() << "one core: nothing is read ahead";
        prefetch.waitForReads();
        const auto taken = PicturePrefetch::take(png.string());
        ASSERT_TRUE(taken);
        EXPECT_EQ(taken->pixels(), read->pixels());
        // Made on the prefetch's thread where it had one, else now: the same pixels either way.
        EXPECT_EQ(taken->reduced(part).pixels, read->reduced(part).pixels);
        EXPECT_EQ(taken->reducedParts(), std::vector<engine::TextureData::Part>{part});
        // Taken once: a second ask reads the file itself, as does one for a picture not listed.
        EXPECT_FALSE(PicturePrefetch::take(png.string()));
        EXPECT_FALSE(PicturePrefetch::take((dir.path() / "pictures" / "coin.png").string()));
        // decodePicture notes what it was given, in the order asked, under the assets' folder.
        PicturePrefetch::noteRead(png.string(), taken);
        PicturePrefetch::noteRead("/elsewhere/pictures/star.png", taken);
        PicturePrefetch::noteRead(png.string(), taken);
        const auto asked = prefetch.asked();
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0].first, "pictures/star.png");
        EXPECT_EQ(asked[0].second.lock(), taken);
    }
    // Its owner gone, nothing takes from it.
    EXPECT_FALSE(PicturePrefetch::take(png.string()));
}

// Pictures through Texture::fromFile as the game loads them: those the prefetch read, and those it
// left, give the very pixels of the files.
TEST_F(PrefetchedAssets, DecodingTakesFromItAndReadsTheRestItself) {
    const auto expected = engine::PixelFile::readBeside(png.string())->pixels();
    PicturePrefetch prefetch(dir.path(), {{"pictures/star.png", {}}, {"pictures/missing.png", {}}});
    EXPECT_EQ(engine::Texture::fromFile(png.string())->data()->pixels(), expected);
    EXPECT_EQ(engine::Texture::fromFile(png.string())->data()->pixels(), expected);
    EXPECT_THROW(engine::Texture::fromFile((dir.path() / "pictures" / "missing.png").string()),
                 std::runtime_error);
    prefetch.finish();
    EXPECT_EQ(prefetch.asked().size(), 1u);
}

// A font's atlas on the list comes with the font made from it: load() takes that one, the same
// font as one read from the files, and the atlas counts as asked for.
TEST_F(PrefetchedAssets, MakesTheFontOfAnAtlasOnTheList) {
    const fs::path fonts = dir.path() / "fonts";
    fs::create_directories(fonts);
    for (const char* f : {"pt_sansBM.json", "pt_sansBM.png"})
        fs::copy_file(tallyhaven::testing::assetDir() / "fonts" / f, fonts / f);
    const std::string json = (fonts / "pt_sansBM.json").string(), png = (fonts / "pt_sansBM.png").string();
    ASSERT_TRUE(engine::PixelFile::writeBeside(png, *engine::Texture::fromFile(png)->data()));
    const auto read = engine::BitmapFont::load(json, png);
    PicturePrefetch prefetch(dir.path(), {{"fonts/pt_sansBM.png", {}}});
    prefetch.waitForReads();
    const auto font = engine::BitmapFont::load(json, png);
    ASSERT_TRUE(font);
    EXPECT_EQ(font->face(), read->face());
    EXPECT_EQ(font->lineHeight(), read->lineHeight());
    for (char32_t c : {U'A', U'ж', U'7'}) {
        ASSERT_TRUE(font->glyph(c) && read->glyph(c));
        EXPECT_EQ(font->glyph(c)->texture->pixelRegion().x, read->glyph(c)->texture->pixelRegion().x);
        EXPECT_EQ(font->glyph(c)->xAdvance, read->glyph(c)->xAdvance);
    }
    EXPECT_EQ(font->kerning(U'A', U'V'), read->kerning(U'A', U'V'));
    const auto asked = prefetch.asked();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].first, "fonts/pt_sansBM.png");
    // Made once: the next load reads the files.
    EXPECT_NE(engine::BitmapFont::load(json, png), font);
}
