#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/Clock.h"
#include "engine/core/TimeText.h"
#include "engine/storage/FileBackupShelf.h"
#include "engine/storage/StoreBackups.h"
#include "support/TempDir.h"

using engine::FileBackupShelf;
using engine::StoreBackups;
namespace fs = std::filesystem;

namespace {

constexpr double HOUR = 60 * 60 * 1000;
constexpr double START = 1'767'225'600'000;  // 2026-01-01 00:00 UTC

nlohmann::json storeWith(double money) {
    return {{"aSimpleData", {{"moneyCounter", {"money"}, {money}}}}};
}

struct Fixture {
    tallyhaven::testing::TempDir dir;
    engine::ManualClock clock{START};
    std::unique_ptr<StoreBackups> backups = open();

    std::unique_ptr<StoreBackups> open() {
        return std::make_unique<StoreBackups>(std::make_unique<FileBackupShelf>(dir.path() / "backups", "s"),
                                              clock);
    }
    std::vector<double> moneyKept() const {
        std::vector<double> money;
        for (const auto& e : backups->list()) {
            auto content = backups->read(e);
            money.push_back(content ? (*content)["aSimpleData"][0][2][0].get<double>() : -1);
        }
        return money;
    }
};

}  // namespace

TEST(StoreBackups, AtMostOneAnHourAndNeverTheNewestTwice) {
    Fixture f;
    struct Step {
        double at;  // hours after the start
        double money;
        bool kept;
    };
    const Step steps[] = {
        {0, 1, true},       // the first one is always due
        {0.5, 2, false},    // within the hour
        {0.999, 3, false},  // still within it
        {1, 4, true},       // an hour after the last backup
        {3, 4, false},      // the same content as the newest
        {3, 5, true},
        {3.5, 4, false},  // the hour counts from the last backup written, not from a skipped one
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.at);
        f.clock.set(START + s.at * HOUR);
        EXPECT_EQ(f.backups->keepBeforeWrite(storeWith(s.money)).has_value(), s.kept);
    }
    EXPECT_EQ(f.moneyKept(), (std::vector<double>{5, 4, 1}));
    // Nothing empty is worth a backup: a first run has no store before its first save.
    f.clock.set(START + 10 * HOUR);
    EXPECT_FALSE(f.backups->keepBeforeWrite(nlohmann::json::object()));
}

TEST(StoreBackups, KeepsTheNewest24AndDropsTheOldestFirst) {
    Fixture f;
    for (int i = 0; i < 30; ++i) {
        f.clock.set(START + i * HOUR);
        ASSERT_TRUE(f.backups->keepBeforeWrite(storeWith(i)));
    }
    const auto kept = f.moneyKept();
    ASSERT_EQ(kept.size(), StoreBackups::MAX_KEPT);
    EXPECT_EQ(kept.front(), 29);
    EXPECT_EQ(kept.back(), 6);
    std::size_t files = 0;
    for (const auto& e : fs::directory_iterator(f.dir.path() / "backups")) files += e.is_regular_file();
    EXPECT_EQ(files, StoreBackups::MAX_KEPT);
    // A later run reads the same shelf: the hour and the limit carry over.
    auto again = f.open();
    f.clock.set(START + 29.5 * HOUR);
    EXPECT_FALSE(again->keepBeforeWrite(storeWith(100)));
    f.clock.set(START + 30 * HOUR);
    EXPECT_TRUE(again->keepBeforeWrite(storeWith(100)));
    EXPECT_EQ(again->list().size(), StoreBackups::MAX_KEPT);
}

TEST(StoreBackups, KeepNowIgnoresTheHourAndGivesEachBackupASecondOfItsOwn) {
    Fixture f;
    const auto first = f.backups->keepNow(storeWith(1));
    const auto second = f.backups->keepNow(storeWith(2));
    const auto twin = f.backups->keepNow(storeWith(2));
    ASSERT_TRUE(first && second && twin);
    EXPECT_EQ(engine::TimeText::utcSecond(first->time), "2026-01-01T00:00:00Z");
    EXPECT_EQ(engine::TimeText::utcSecond(second->time), "2026-01-01T00:00:01Z");
    EXPECT_EQ(twin->name, second->name);  // already kept: the newest is the answer
    EXPECT_EQ(f.backups->list().size(), 2u);
    // A clock set back behind the newest backup does not stop backups, and they stay in order.
    f.clock.set(START - 5 * HOUR);
    const auto back = f.backups->keepBeforeWrite(storeWith(3));
    ASSERT_TRUE(back);
    EXPECT_GT(back->time, second->time);
    EXPECT_EQ(f.moneyKept().front(), 3);
}

TEST(StoreBackups, ShelfListsUnreadableCopiesAndIgnoresOtherFiles) {
    Fixture f;
    ASSERT_TRUE(f.backups->keepNow(storeWith(7)));
    const fs::path folder = f.dir.path() / "backups";
    { std::ofstream(folder / "s-1767225700000.json") << "{\"aSimpleData\": [tr"; }
    { std::ofstream(folder / "other-1767225800000.json") << "{}"; }
    { std::ofstream(folder / "s-notatime.json") << "{}"; }
    auto again = f.open();
    const auto list = again->list();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].time, 1767225700000);
    EXPECT_FALSE(again->read(list[0]));
    EXPECT_TRUE(again->read(list[1]));
    EXPECT_FALSE(fs::exists(folder / "s-1767225600000.json.tmp"));
}

TEST(TimeText, UtcSecondsReadBackAndNonsenseIsRefused) {
    EXPECT_EQ(engine::TimeText::utcSecond(START + 3723'456), "2026-01-01T01:02:03Z");
    EXPECT_EQ(engine::TimeText::parseUtcSecond("2026-01-01T01:02:03Z"), START + 3723'000);
    EXPECT_EQ(engine::TimeText::parseUtcSecond("2026-01-01 01:02:03"), START + 3723'000);
    for (const char* bad :
         {"", "2026-02-30T00:00:00Z", "2026-1-01T00:00:00Z", "yesterday", "2026-01-01T01:02:03ZZ"})
        EXPECT_FALSE(engine::TimeText::parseUtcSecond(bad)) << bad;
}
