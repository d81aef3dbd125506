/*
 * Checks how Saver carries records between registered objects and one JSON file in a temporary
 * folder. A Keeper plays the game object: saving asks it for its data, and loading hands it its
 * record, or null when the store has none. The tests register their objects before they load or
 * save, then compare both the objects and the file, which is read back as plain JSON without the
 * Saver. Data, the record type in between, has a test of its own.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "game/saveSystem/Data.h"
#include "game/saveSystem/Saver.h"
#include "support/TempDir.h"

using namespace tallyhaven;
using nlohmann::json;
namespace fs = std::filesystem;

namespace {

const std::string STORE = "tallyhaven70516";

// A persistent object with one number and one array; remembers what its last load gave it.
class Keeper : public IObjectWithData {
  public:
    explicit Keeper(std::string key, double value = 0) : key(std::move(key)), value(value) {}

    std::unique_ptr<IData> getData() override {
        auto data = std::make_unique<Data>(key);
        data->putNumber("value", value);
        // The number is repeated inside the array, so a changed value, or one that is not a
        // number, can be followed into nested data too.
        data->putArray("flags", {true, value});
        return data;
    }
    void setData(const IData* data) override {
        // Counts calls with null as well, so a test can tell "loaded without a record" from "never
        // loaded".
        ++loads;
        gotRecord = data != nullptr;
        // Without a record the old value stays; with a record that lacks a usable number it
        // becomes NaN.
        if (data) value = data->getNumber("value");
    }
    std::string getDataKey() const override { return key; }

    std::string key;
    double value;
    int loads = 0;
    bool gotRecord = false;
};

json readFile(const fs::path& path) {
    std::ifstream in(path);
    return json::parse(in);
}

void writeFile(const fs::path& path, const std::string& text) {
    // The temporary stream closes at the end of the statement, so the text is on disk before a
    // Saver opens the file.
    std::ofstream(path) << text;
}

std::vector<std::string> namesIn(const json& store) {
    std::vector<std::string> names;
    for (const auto& record : store["aSimpleData"]) names.push_back(record[0]);
    return names;
}

class SaverTest : public ::testing::Test {
  protected:
    tallyhaven::testing::TempDir dir;
    fs::path file() const { return dir.path() / (STORE + ".json"); }
};

}  // namespace

TEST(Data, FirstEntryOfAKeyWinsAndOtherKindsReadAsMissing) {
    Data data("r");
    data.putNumber("a", 1);
    data.putNumber("a", 2);
    data.putArray("list", {true, 3.0});
    EXPECT_EQ(data.getNumber("a"), 1);
    // NaN stands for "no number here". It equals nothing, itself included, hence isnan instead of
    // a comparison.
    EXPECT_TRUE(std::isnan(data.getNumber("missing")));
    EXPECT_TRUE(std::isnan(data.getNumber("list")));
    EXPECT_EQ(data.getArray("a"), nullptr);
    EXPECT_EQ(data.getArray("missing"), nullptr);
    ASSERT_NE(data.getArray("list"), nullptr);
    EXPECT_EQ(data.getArray("list")->size(), 2u);
    // The second "a" is kept in the list although reads by key stop at the first.
    EXPECT_EQ(data.getKeys(), (std::vector<std::string>{"a", "a", "list"}));
    // One key and no values: the two lists must have the same length.
    EXPECT_THROW(Data("r", {"a"}, {}), std::invalid_argument);
}

TEST_F(SaverTest, FreshStoreHoldsRecordsInRegistrationOrderAndResavesInPlace) {
    Keeper money("moneyCounter", 12.5), stars("starsCounter", 3), tail("gameDisplayDataKey", 1);
    Saver saver(dir.path(), STORE);
    for (Keeper* k : {&money, &stars, &tail}) saver.addObjectWithData(*k);
    saver.load();
    for (Keeper* k : {&money, &stars, &tail}) {
        EXPECT_EQ(k->loads, 1);
        EXPECT_FALSE(k->gotRecord);
    }
    ASSERT_TRUE(saver.save());
    stars.value = 4;
    // Saving twice shows that records are replaced where they stand; appending would leave six
    // names instead of three.
    ASSERT_TRUE(saver.save());

    json store = readFile(file());
    EXPECT_EQ(namesIn(store),
              (std::vector<std::string>{"moneyCounter", "starsCounter", "gameDisplayDataKey"}));
    EXPECT_EQ(store["aSimpleData"][1],
              json::parse(R"(["starsCounter", ["value", "flags"], [4.0, [true, 4.0]]])"));
}

TEST_F(SaverTest, UnclaimedRecordsStayUnchangedAtTheirPlaceAndNewOnesAreAppended) {
    // "oldFeature" belongs to no object of this program, and holds values of kinds the game never
    // writes; it must reach the disk again byte for byte in meaning.
    const json unknown = json::parse(R"(["oldFeature", ["s", "o", "n"], ["text", {"x": [1, "y"]}, null]])");
    json initial = {
        {"aSimpleData", json::array({json::parse(R"(["moneyCounter", ["value"], [7]])"), unknown})},
        {"otherProperty", 42}};
    writeFile(file(), initial.dump());

    Keeper money("moneyCounter"), points("pointsCounter", 9);
    Saver saver(dir.path(), STORE);
    saver.addObjectWithData(money);
    saver.addObjectWithData(points);
    saver.load();
    EXPECT_TRUE(money.gotRecord);
    EXPECT_EQ(money.value, 7);
    EXPECT_FALSE(points.gotRecord);

    // The second round would reveal a record that the first save had doubled or moved in the
    // Saver's own copy of the store.
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(saver.save());
        json store = readFile(file());
        EXPECT_EQ(namesIn(store), (std::vector<std::string>{"moneyCounter", "oldFeature", "pointsCounter"}));
        EXPECT_EQ(store["aSimpleData"][1], unknown);
        EXPECT_EQ(store["otherProperty"], 42);
    }

    // A later run that does know the record finds it as stored, its values of the wrong kind unusable.
    Saver again(dir.path(), STORE);
    Keeper old("oldFeature", 5);
    again.addObjectWithData(old);
    again.load();
    EXPECT_TRUE(old.gotRecord);
    // The record has the keys "s", "o" and "n" but no "value", so NaN takes the place of the 5.
    EXPECT_TRUE(std::isnan(old.value));
}

TEST_F(SaverTest, NotANumberIsWrittenAsNullAndReadBackAsNotANumber) {
    Keeper keeper("k", std::nan(""));
    {
        Saver saver(dir.path(), STORE);
        saver.addObjectWithData(keeper);
        ASSERT_TRUE(saver.save());
    }
    // JSON has no way to write NaN, so null takes its place, in a plain value and inside an array
    // alike.
    EXPECT_TRUE(readFile(file())["aSimpleData"][0][2][0].is_null());
    EXPECT_TRUE(readFile(file())["aSimpleData"][0][2][1][1].is_null());
    // An ordinary number first, so the NaN after loading can only have come from the file.
    keeper.value = 1;
    Saver saver(dir.path(), STORE);
    saver.addObjectWithData(keeper);
    saver.load();
    EXPECT_TRUE(keeper.gotRecord);
    EXPECT_TRUE(std::isnan(keeper.value));
}

TEST_F(SaverTest, StoreOfWrongShapesIsMovedAsideAndTheGameStartsFresh) {
    // All but the last are valid JSON of a wrong shape, such as two keys for one value; the last
    // breaks off before its closing brackets.
    const char* cases[] = {
        R"({"aSimpleData": 5})",
        R"({"aSimpleData": [["k", ["value"]]]})",
        R"({"aSimpleData": [[7, ["value"], [1]]]})",
        R"({"aSimpleData": [["k", [1], [1]]]})",
        R"({"aSimpleData": [["k", ["value", "flags"], [1]]]})",
        R"({"aSimpleData": [["k", "value", [1]]]})",
        R"({"aSimpleData": ["k"]})",
        R"({"aSimpleData": [["k", ["value"], [1]])",
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        // A folder for each case, so a file moved aside earlier cannot be taken for this one's.
        tallyhaven::testing::TempDir folder;
        fs::path path = folder.path() / (STORE + ".json");
        writeFile(path, text);
        Keeper keeper("k", 3);
        Saver saver(folder.path(), STORE);
        saver.addObjectWithData(keeper);
        saver.load();
        EXPECT_FALSE(keeper.gotRecord);
        EXPECT_EQ(keeper.value, 3);

        const fs::path aside = saver.getDataSaver().getQuarantined();
        ASSERT_FALSE(aside.empty());
        EXPECT_NE(aside.filename().string().find(STORE + ".json.unreadable-"), std::string::npos);
        std::ifstream in(aside);
        // Moving aside must keep the player's text exactly, even where it cannot be parsed.
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), text);

        // The old path is free again, so saving starts a new store there with this one record.
        ASSERT_TRUE(saver.save());
        EXPECT_EQ(namesIn(readFile(path)), std::vector<std::string>{"k"});
    }
}

TEST_F(SaverTest, StoreWithoutRecordsOrWithoutOneRecordGivesNoneOnlyToThoseMissing) {
    // A store without "aSimpleData" is accepted, not moved aside, and its other property survives
    // the save.
    writeFile(file(), R"({"something": true})");
    {
        Keeper a("a");
        Saver saver(dir.path(), STORE);
        saver.addObjectWithData(a);
        saver.load();
        EXPECT_EQ(a.loads, 1);
        EXPECT_FALSE(a.gotRecord);
        ASSERT_TRUE(saver.save());
        EXPECT_EQ(readFile(file())["something"], true);
    }
    Keeper a("a", 8), b("b", 2);
    Saver saver(dir.path(), STORE);
    saver.addObjectWithData(a);
    saver.addObjectWithData(b);
    saver.load();
    EXPECT_TRUE(a.gotRecord);
    // The first block saved a Keeper with the default 0, which now replaces the 8; "b" was never
    // saved and keeps its 2.
    EXPECT_EQ(a.value, 0);
    EXPECT_FALSE(b.gotRecord);
    EXPECT_EQ(b.value, 2);
}
