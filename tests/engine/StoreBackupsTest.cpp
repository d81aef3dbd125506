#include <gtest/gtest.h>
#include <sys/stat.h>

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
        f.backups->thin();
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
    again->thin();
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
    // A clock set back behind the newest backup does not stop backups: they are named by it.
    f.clock.set(START - 5 * HOUR);
    const auto back = f.backups->keepBeforeWrite(storeWith(3));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->time, START - 5 * HOUR);
    EXPECT_FALSE(f.backups->keepBeforeWrite(storeWith(4)));
}

// 24 hourly backups, then two minutes with the clock a year ahead, then two hours of a save a
// minute; and the same with a copy named at the largest time there is. Either way the hourly
// restore points are still there, and every new one is an hour apart from the last.
TEST(StoreBackups, AClockOnceAheadOrANameAtTheEndOfTimeNeverWipesTheHourlyPoints) {
    for (const bool nameAtTheEnd : {false, true}) {
        SCOPED_TRACE(nameAtTheEnd ? "a name at the end of time" : "a clock a year ahead");
        Fixture f;
        for (int i = 0; i < 24; ++i) {
            f.clock.set(START + i * HOUR);
            ASSERT_TRUE(f.backups->keepBeforeWrite(storeWith(i)));
        }
        if (nameAtTheEnd) {
            std::ofstream(f.dir.path() / "backups" / "s-9223372036854775807.json") << "{\"a\": 1}";
            f.backups = f.open();
        }
        double money = 100;
        const double back = START + 24 * HOUR;
        if (!nameAtTheEnd)
            for (int s = 0; s < 12; ++s) {
                f.clock.set(back + 365 * 24 * HOUR + s * 10'000);
                f.backups->keepBeforeWrite(storeWith(++money));
                f.backups->thin();
            }
        for (int m = 0; m <= 120; ++m) {
            f.clock.set(back + m * 60'000.0);
            f.backups->keepBeforeWrite(storeWith(++money));
            f.backups->thin();
        }
        const auto list = f.backups->list();
        ASSERT_EQ(list.size(), StoreBackups::MAX_KEPT);
        std::vector<std::int64_t> past;
        for (const auto& e : list)
            if (e.time <= back + 2 * HOUR) past.push_back(e.time);
        ASSERT_GE(past.size(), 22u);
        for (std::size_t i = 1; i < past.size(); ++i) EXPECT_GE(past[i - 1] - past[i], HOUR) << i;
        if (nameAtTheEnd) EXPECT_TRUE(fs::exists(f.dir.path() / "backups" / "s-9223372036854775807.json"));
    }
}

// Imports minutes apart thin each other out, not the hourly points before them.
TEST(StoreBackups, BackupsMinutesApartGoBeforeTheHourlyOnes) {
    Fixture f;
    for (int i = 0; i < 24; ++i) {
        f.clock.set(START + i * HOUR);
        ASSERT_TRUE(f.backups->keepBeforeWrite(storeWith(i)));
    }
    for (int i = 1; i <= 10; ++i) {
        f.clock.set(START + 23 * HOUR + i * 60'000.0);
        ASSERT_TRUE(f.backups->keepNow(storeWith(100 + i)));
        f.backups->thin();
    }
    const auto kept = f.moneyKept();
    ASSERT_EQ(kept.size(), StoreBackups::MAX_KEPT);
    EXPECT_EQ(kept.front(), 110);
    EXPECT_EQ(kept.back(), 0);  // the oldest hourly point is still there
}

// A refused replacement takes back the backup it kept and has cost no other.
TEST(StoreBackups, UndoingTheLastKeptLeavesTheShelfAsItWas) {
    Fixture f;
    for (int i = 0; i < 24; ++i) {
        f.clock.set(START + i * HOUR);
        ASSERT_TRUE(f.backups->keepBeforeWrite(storeWith(i)));
    }
    const auto before = f.moneyKept();
    f.clock.set(START + 30 * HOUR);
    ASSERT_TRUE(f.backups->keepNow(storeWith(99)));
    f.backups->undoLastKept();
    EXPECT_EQ(f.moneyKept(), before);
    EXPECT_EQ(f.open()->list().size(), before.size());
}

TEST(StoreBackups, ShelfListsUnreadableCopiesAndIgnoresOtherFiles) {
    Fixture f;
    ASSERT_TRUE(f.backups->keepNow(storeWith(7)));
    const fs::path folder = f.dir.path() / "backups";
    { std::ofstream(folder / "s-1767225700000.json") << "{\"aSimpleData\": [tr"; }
    { std::ofstream(folder / "other-1767225800000.json") << "{}"; }
    { std::ofstream(folder / "s-notatime.json") << "{}"; }
    // Left by a game killed between a copy's write and its rename.
    { std::ofstream(folder / "s-1767225900000.json.4242.tmp") << "{\"a\""; }
    auto again = f.open();
    const auto list = again->list();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].time, 1767225700000);
    EXPECT_FALSE(again->read(list[0]));
    EXPECT_TRUE(again->read(list[1]));
    EXPECT_FALSE(fs::exists(folder / "s-1767225900000.json.4242.tmp"));
}

// What a hostile or broken folder may hold under the names of the newest backups: none of it
// hangs, is read whole or nested past the store's limit, counts among the 24 or is let go.
TEST(StoreBackups, CopiesThatAreNoRegularSmallStoreAreUnreadableAndNeverCounted) {
    Fixture f;
    for (int i = 0; i < 24; ++i) {
        f.clock.set(START + i * HOUR);
        ASSERT_TRUE(f.backups->keepBeforeWrite(storeWith(i)));
    }
    const fs::path folder = f.dir.path() / "backups";
    const auto name = [&](int hour) {
        return folder / ("s-" + std::to_string(std::int64_t(START + hour * HOUR)) + ".json");
    };
    ASSERT_EQ(::mkfifo(name(30).c_str(), 0644), 0);
    fs::create_symlink("/dev/zero", name(31));
    fs::create_symlink(name(0), name(32));  // even a link to a good copy is not followed
    { std::ofstream(name(33)); }
    fs::resize_file(name(33), std::uintmax_t(1) << 30);  // sparse: no disk spent
    std::ofstream(name(34)) << "{\"a\":" << std::string(100'000, '[') << std::string(100'000, ']') << "}";
    auto again = f.open();
    const auto list = again->list();
    ASSERT_EQ(list.size(), 29u);
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(again->read(list[i])) << list[i].name;
    f.clock.set(START + 40 * HOUR);
    ASSERT_TRUE(again->keepBeforeWrite(storeWith(50)));
    again->thin();
    f.backups = f.open();
    const auto kept = f.moneyKept();
    ASSERT_EQ(kept.size(), 29u);  // 24 that can be read, besides the five
    EXPECT_EQ(kept.front(), 50);
    EXPECT_EQ(kept[6], 23);
    EXPECT_EQ(kept.back(), 1);  // only the oldest good one went
}

TEST(TimeText, UtcSecondsReadBackAndNonsenseIsRefused) {
    EXPECT_EQ(engine::TimeText::utcSecond(START + 3723'456), "2026-01-01T01:02:03Z");
    EXPECT_EQ(engine::TimeText::parseUtcSecond("2026-01-01T01:02:03Z"), START + 3723'000);
    EXPECT_EQ(engine::TimeText::parseUtcSecond("2026-01-01 01:02:03"), START + 3723'000);
    for (const char* bad :
         {"", "2026-02-30T00:00:00Z", "2026-1-01T00:00:00Z", "yesterday", "2026-01-01T01:02:03ZZ"})
        EXPECT_FALSE(engine::TimeText::parseUtcSecond(bad)) << bad;
}
