#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <fstream>

#include "engine/storage/LocalStore.h"
#include "engine/storage/StoreText.h"
#include "support/FileSizeLimit.h"
#include "support/OrdinaryUser.h"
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
    EXPECT_FALSE(fs::exists(store.temporaryPath()));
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
    fs::create_directory(store.temporaryPath());
    EXPECT_FALSE(store.write({{"a", 2}}));
    EXPECT_EQ(store.read()["a"], 1);
}

namespace {

std::string fileText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

void putFile(const fs::path& p, const std::string& text) {
    std::ofstream(p, std::ios::binary) << text;
}

std::string nested(int depth, const std::string& inner = "1") {
    return std::string(depth, '[') + inner + std::string(depth, ']');
}

}  // namespace

// One damaged value costs that value only: it reads as a value of the wrong kind, every other
// record reads whole, and the file as found is kept aside.
TEST(LocalStore, ADamagedValueCostsOnlyThatValue) {
    const std::string good = R"(["moneyCounter",["money"],[12.5]])";
    for (const std::string bad :
         {"1e400", "-1e999", "NaN", "Infinity", "-Infinity", "[1, 2, 1e400]", "\"caf\xC3\"", "\"\\ud800\"",
          "\"\\udc00x\"", "\"\xED\xA0\x80\"", "\"\xF5\x80\x80\x80\""}) {
        tallyhaven::testing::TempDir dir;
        LocalStore store(dir.path(), "s");
        const std::string text = R"({"aSimpleData":[)" + good + R"(,["odd",["v"],[)" + bad + "]]]}";
        putFile(store.path(), text);
        const auto content = store.read();
        ASSERT_EQ(content["aSimpleData"].size(), 2u) << bad;
        EXPECT_EQ(content["aSimpleData"][0], nlohmann::json::parse(good)) << bad;
        const auto& value = content["aSimpleData"][1][2][0];
        EXPECT_FALSE(value.is_number()) << bad;
        // The text as found stays where it was and is copied aside, byte for byte.
        EXPECT_EQ(fileText(store.path()), text) << bad;
        ASSERT_FALSE(store.lastQuarantined().empty()) << bad;
        EXPECT_EQ(fileText(store.lastQuarantined()), text) << bad;
        // What was read can be written: nothing in it is beyond the writer.
        EXPECT_TRUE(store.write(content)) << bad;
    }
}

TEST(LocalStore, GoodTextIsReadAsItIsAndNotCopied) {
    tallyhaven::testing::TempDir dir;
    LocalStore store(dir.path(), "s");
    const std::string text =
        "{\"a\":[1e-400,-0.5e+3,0,true,false,null,\"\\u00e9\\ud83d\\ude00 \xC3\xA9\xF0\x9F\x98\x80\\n\"]}";
    putFile(store.path(), text);
    EXPECT_EQ(store.read(), nlohmann::json::parse(text));
    EXPECT_TRUE(store.lastQuarantined().empty());
}

// A store nested deeper than any the game writes is moved aside whole, never read: deep enough,
// copying it or writing it back would overflow the stack at every start or every save.
TEST(LocalStore, DeeplyNestedStoreIsMovedAsideAndTheGameStartsFresh) {
    for (int depth : {75'000, 130'000}) {
        tallyhaven::testing::TempDir dir;
        LocalStore store(dir.path(), "s");
        const std::string text = R"({"aSimpleData":[["x",["k"],[)" + nested(depth) + "]]]}";
        putFile(store.path(), text);
        const auto content = store.read();
        EXPECT_TRUE(content.empty()) << depth;
        EXPECT_FALSE(fs::exists(store.path())) << depth;
        EXPECT_EQ(fileText(store.lastQuarantined()), text) << depth;
        EXPECT_TRUE(store.write(content));
    }
    // As deep as is allowed still reads.
    tallyhaven::testing::TempDir dir;
    LocalStore store(dir.path(), "s");
    putFile(store.path(), "{\"a\":" + nested(engine::StoreText::MAX_DEPTH - 1) + "}");
    EXPECT_FALSE(store.read().empty());
}

TEST(LocalStore, ATemporaryFileLeftByAKilledSaveIsRemovedAtStart) {
    tallyhaven::testing::TempDir dir;
    LocalStore store(dir.path(), "s");
    ASSERT_TRUE(store.write({{"a", 1}}));
    const fs::path tmp = store.path().string() + ".tmp";
    putFile(tmp, "{\"a\":");
    EXPECT_EQ(store.read()["a"], 1);
    EXPECT_FALSE(fs::exists(tmp));
}

// A store that exists and cannot be opened is never taken for no store: moved aside when the
// folder allows, otherwise left alone with every write refused.
TEST(LocalStore, AStoreThatCannotBeOpenedIsNeverReplaced) {
    tallyhaven::testing::TempDir dir;
    const std::string text = R"({"aSimpleData":[["moneyCounter",["money"],[99]]]})";
    tallyhaven::testing::asOrdinaryUser(dir.path(), [&] {
        LocalStore store(dir.path(), "s");
        putFile(store.path(), text);
        fs::permissions(store.path(), fs::perms::none);
        EXPECT_TRUE(store.read().empty());
        EXPECT_FALSE(store.locked());
        ASSERT_FALSE(store.lastQuarantined().empty());
        EXPECT_FALSE(fs::exists(store.path()));
        EXPECT_TRUE(store.write({{"a", 1}}));
        fs::permissions(store.lastQuarantined(), fs::perms::owner_read);
        EXPECT_EQ(fileText(store.lastQuarantined()), text);

        // Now the folder cannot be changed either.
        fs::permissions(store.path(), fs::perms::none);
        fs::permissions(dir.path(), fs::perms::owner_read | fs::perms::owner_exec);
        LocalStore locked(dir.path(), "s");
        EXPECT_TRUE(locked.read().empty());
        EXPECT_TRUE(locked.locked());
        EXPECT_FALSE(locked.write({{"a", 2}}));
        fs::permissions(dir.path(), fs::perms::owner_all);
        fs::permissions(store.path(), fs::perms::owner_read);
        EXPECT_EQ(nlohmann::json::parse(fileText(store.path())), nlohmann::json({{"a", 1}}));
    });
}

// A disk that takes no more bytes (here a file-size limit, which holds for root too) fails the
// write and leaves the old store byte for byte, with no temporary file left over.
TEST(LocalStore, AFullDiskLeavesTheOldStoreIntact) {
    tallyhaven::testing::TempDir dir;
    LocalStore store(dir.path(), "s");
    ASSERT_TRUE(store.write({{"a", 1}}));
    const std::string before = fileText(store.path());
    tallyhaven::testing::FileSizeLimit limit(4);
    EXPECT_FALSE(store.write({{"a", std::string(100, 'x')}}));
    EXPECT_EQ(fileText(store.path()), before);
    EXPECT_FALSE(fs::exists(store.temporaryPath()));
}

// A pipe put in the store's place is no store: the read neither waits on it nor takes it for none.
TEST(LocalStore, APipeInTheStoresPlaceIsMovedAsideWithoutWaiting) {
    tallyhaven::testing::TempDir dir;
    LocalStore store(dir.path(), "s");
    ASSERT_EQ(::mkfifo(store.path().c_str(), 0644), 0);
    EXPECT_TRUE(store.read().empty());
    EXPECT_FALSE(store.lastQuarantined().empty());
    EXPECT_TRUE(store.write({{"a", 1}}));
    EXPECT_EQ(store.read()["a"], 1);
}
