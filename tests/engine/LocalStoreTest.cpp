#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "engine/storage/LocalStore.h"
#include "support/TempDir.h"

using engine::LocalStore;
namespace fs = std::filesystem;

TEST(LocalStore, RoundTripWritesNotANumberAsNull) {
    tallyhaven::testing::TempDir dir;
    LocalStore store(dir.path() / "sub", "s");
    EXPECT_TRUE(store.read().empty());
    nlohmann::json doc = {{"aSimpleData", {{"m", {"money"}, {12.5, std::nan("")}}}}};
    ASSERT_TRUE(store.write(doc));
    auto back = store.read();
    EXPECT_EQ(back["aSimpleData"][0][2][0], 12.5);
    EXPECT_TRUE(back["aSimpleData"][0][2][1].is_null());
    EXPECT_FALSE(fs::exists(store.path().string() + ".tmp"));
}

TEST(LocalStore, UnreadableFileIsMovedAsideNeverOverwritten) {
    tallyhaven::testing::TempDir dir;
    LocalStore store(dir.path(), "s");
    for (const char* bad : {"{\"aSimpleData\": [1, 2", "[1, 2]", "\xff\xfe"}) {
        { std::ofstream(store.path()) << bad; }
        EXPECT_TRUE(store.read().empty()) << bad;
        EXPECT_FALSE(fs::exists(store.path()));
        ASSERT_TRUE(fs::exists(store.lastQuarantined()));
        std::ifstream in(store.lastQuarantined());
        std::string kept((std::istreambuf_iterator<char>(in)), {});
        EXPECT_EQ(kept, bad);
    }
}

TEST(LocalStore, FailedWriteLeavesOldStore) {
    tallyhaven::testing::TempDir dir;
    LocalStore store(dir.path(), "s");
    ASSERT_TRUE(store.write({{"a", 1}}));
    // A directory squatting on the temporary name makes the write fail before the rename.
    fs::create_directory(store.path().string() + ".tmp");
    EXPECT_FALSE(store.write({{"a", 2}}));
    EXPECT_EQ(store.read()["a"], 1);
}
