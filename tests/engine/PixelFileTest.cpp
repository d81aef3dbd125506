#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/display/PixelFile.h"
#include "engine/display/Texture.h"
#include "support/GameHarness.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

// A real picture of the game copied into a temporary folder, with its pixels laid beside it.
struct LaidPicture : ::testing::Test {
    tallyhaven::testing::TempDir dir;
    fs::path png = dir.path() / "star.png";
    void SetUp() override {
        fs::copy_file(tallyhaven::testing::assetDir() / "pictures" / "star.png", png);
        ASSERT_TRUE(
            engine::PixelFile::writeBeside(png.string(), *engine::Texture::fromFile(png.string())->data()));
    }
};

}  // namespace

TEST_F(LaidPicture, LoadsTheSamePixelsAsTheDecodedPng) {
    const auto decoded =
        engine::Texture::fromFile((tallyhaven::testing::assetDir() / "pictures" / "star.png").string());
    const auto ready = engine::PixelFile::readBeside(png.string());
    ASSERT_TRUE(ready);
    EXPECT_EQ(ready->width(), decoded->data()->width());
    EXPECT_EQ(ready->height(), decoded->data()->height());
    EXPECT_EQ(ready->pixels(), decoded->data()->pixels());
    const auto loaded = engine::Texture::fromFile(png.string(), engine::Texture::STORED_SCALE);
    EXPECT_EQ(loaded->data()->pixels(), decoded->data()->pixels());
    EXPECT_DOUBLE_EQ(loaded->width(), decoded->data()->width() / engine::Texture::STORED_SCALE);
}

TEST_F(LaidPicture, IsPassedOverWhenStaleOrDamaged) {
    // A PNG changed after the pixels were laid: its size no longer matches.
    {
        std::ofstream grow(png, std::ios::app | std::ios::binary);
        grow << '\0';
    }
    EXPECT_FALSE(engine::PixelFile::readBeside(png.string()));
    // Cut short.
    ASSERT_TRUE(
        engine::PixelFile::writeBeside(png.string(), *engine::Texture::fromFile(png.string())->data()));
    const fs::path laid = png.string() + engine::PixelFile::EXTENSION;
    fs::resize_file(laid, fs::file_size(laid) - 1);
    EXPECT_FALSE(engine::PixelFile::readBeside(png.string()));
    // And the texture is decoded from the PNG instead.
    EXPECT_GT(engine::Texture::fromFile(png.string())->data()->width(), 0);
}
