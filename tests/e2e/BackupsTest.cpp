/*
 * Checks that saving leaves copies of the replaced store behind, and that the command line tools
 * list them, put them back and carry a save from one folder to another. The tests earn known sums
 * between saves, so a store can be told by its money. A backup made by a save holds the store as
 * it stood before that save, which is why the expected sums lag one save behind. The commands
 * change the files on disk, so the game is started again to see what they did.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "HudPlay.h"
#include "app/App.h"
#include "app/SaveCommands.h"
#include "engine/core/Clock.h"
#include "engine/core/TimeText.h"
#include "engine/storage/StoreBackups.h"
#include "game/gameDisplay/MoneyCounter.h"
#include "game/saveSystem/Saver.h"
#include "game/saveTransfer/SaveCode.h"
#include "support/OrdinaryUser.h"

using namespace tallyhaven;
using tallyhaven::testing::GameHarness;
using tallyhaven::testing::getPastFirstStart;
using tallyhaven::testing::storedNumber;

namespace {

constexpr double MINUTE = 60 * 1000;

// The money of every backup of the running game, newest first (-1: unreadable).
std::vector<double> backupMoney(GameHarness& h) {
    std::vector<double> money;
    auto& backups = h.game().getBackups();
    for (const auto& e : backups.list()) {
        // Stays -1 for an unreadable backup and for one without a money record. A record is its
        // name, its field names and its values, so r[2][0] of {"moneyCounter", {"money"}, {5}} is
        // 5.
        double m = -1;
        if (auto content = backups.read(e))
            for (const auto& r : (*content)["aSimpleData"])
                if (r[0] == MoneyCounter::DATA_KEY) m = r[2][0].get<double>();
        money.push_back(m);
    }
    return money;
}

// Plays on for `minutes` of the clock (without running every frame of them) and saves.
void saveAfter(GameHarness& h, double minutes, double moneyEarned) {
    h.session().manualClock()->advance(minutes * MINUTE);
    // Earned before the save: the save writes the new sum, while a backup made by it holds the sum
    // from the save before.
    h.game().getMoneyCounter().addMoney(moneyEarned);
    h.frames(1);
    h.game().getSaver().save();
}

int run(std::vector<std::string> args) {
    // The program name goes in before the pointers are taken, since inserting can move the
    // strings. argv only points into args, which therefore has to outlive the call.
    args.insert(args.begin(), "tallyhaven");
    std::vector<const char*> argv;
    for (const auto& a : args) argv.push_back(a.c_str());
    return app::runApp(static_cast<int>(argv.size()), argv.data());
}

std::string fileText(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream buf;
    buf << in.rdbuf();
    return buf.str();
}

}  // namespace

TEST(Backups, EverySaveKeepsTheStoreAsItWasAtMostOnceAnHour) {
    GameHarness h;
    getPastFirstStart(h);
    h.game().getSaver().save();
    EXPECT_TRUE(backupMoney(h).empty());  // there was no store before the first save
    saveAfter(h, 1, 100);
    EXPECT_EQ(backupMoney(h), (std::vector<double>{0}));
    saveAfter(h, 30, 100);  // within the hour of the last backup
    saveAfter(h, 29, 100);
    EXPECT_EQ(backupMoney(h).size(), 1u);
    saveAfter(h, 2, 100);  // an hour and a minute after it: the store of the save before
    EXPECT_EQ(backupMoney(h), (std::vector<double>{300, 0}));

    // The next run goes on from the backups on disk.
    h.restart(20 * MINUTE);
    h.frames(2);
    EXPECT_EQ(backupMoney(h).size(), 2u);
    saveAfter(h, 0, 1);
    EXPECT_EQ(backupMoney(h).size(), 2u);
    // The restart's 20 minutes, then 0 and 45, make 65 since the last backup, so this save keeps
    // the store of the one before it: 400 + 1 = 401.
    saveAfter(h, 45, 1);
    EXPECT_EQ(backupMoney(h).front(), 401);
}

TEST(Backups, ADamagedStoreIsReplacedByTheLastGoodBackupWithOneCommand) {
    GameHarness h;
    getPastFirstStart(h);
    saveAfter(h, 0, 500);
    saveAfter(h, 61, 250);  // keeps the store with 500
    const auto dir = h.dataDir().string();
    h.killAndRestart();
    { std::ofstream(h.storePath(), std::ios::trunc) << "{\"aSimpleData\": [[\"moneyCoun"; }

    EXPECT_EQ(run({"--data-dir", dir, "--restore-backup", "latest"}), 0);
    // The damaged file was moved aside, never lost.
    bool aside = false;
    for (const auto& e : std::filesystem::directory_iterator(h.dataDir()))
        aside |= e.path().filename().string().find(".unreadable-") != std::string::npos;
    EXPECT_TRUE(aside);
    // Killed, not ended in order: the running game started before the damage and still holds 750,
    // and a save at its end would write over the restored store.
    h.killAndRestart();
    h.frames(2);
    EXPECT_DOUBLE_EQ(h.game().getMoneyCounter().getExactMoney(), 500);
}

TEST(Backups, RestoreByTimeKeepsTheReplacedStoreAndRefusesUnreadableBackups) {
    GameHarness h;
    getPastFirstStart(h);
    saveAfter(h, 0, 10);
    saveAfter(h, 61, 20);  // backup: 10
    saveAfter(h, 61, 40);  // backup: 30; the store: 70
    h.killAndRestart();
    const auto entries = h.game().getBackups().list();
    ASSERT_EQ(entries.size(), 2u);
    const std::string older = engine::TimeText::utcSecond(entries[1].time);

    // About five minutes after the last backup, well within its hour. The replaced store is kept
    // all the same, so a restore does not wait for the hourly limit.
    engine::ManualClock clock(h.now() + 5 * MINUTE);
    std::ostringstream out, err;
    app::SaveCommands tools(h.dataDir(), clock, out, err);
    ASSERT_EQ(tools.restoreBackup(older), 0) << err.str();
    EXPECT_EQ(storedNumber(h, "moneyCounter", "money"), 10);
    EXPECT_NE(out.str().find("kept as the backup of"), std::string::npos) << out.str();

    out.str("");
    ASSERT_EQ(tools.listBackups(), 0);
    std::istringstream lines(out.str());
    std::vector<std::string> listed;
    for (std::string line; std::getline(lines, line);) listed.push_back(line);
    // The two from play and the 70 that the restore replaced, which is the newest and comes first.
    // The backup put back stays listed.
    ASSERT_EQ(listed.size(), 3u);
    EXPECT_NE(listed[0].find("money $ 70, 0 stars, 1 business open"), std::string::npos) << listed[0];
    EXPECT_EQ(listed[2].rfind(older, 0), 0u) << listed[2];

    // A backup damaged on disk is listed as such and is not put back.
    const auto shelfFile =
        h.dataDir() / "backups" / (GameDisplay::NAME_FOR_SAVE + "-" + entries[0].name + ".json");
    { std::ofstream(shelfFile, std::ios::trunc) << "not json"; }
    const std::string before = fileText(h.storePath());
    out.str("");
    ASSERT_EQ(tools.listBackups(), 0);
    // The entries were read before the restore, so entries[0] is still the backup with 30, now
    // second on the list.
    EXPECT_NE(out.str().find(engine::TimeText::utcSecond(entries[0].time) + "  unreadable"),
              std::string::npos)
        << out.str();
    // Three refusals with exit code 1: a backup that cannot be read, a well-formed time with no
    // backup, and a text that is no time.
    EXPECT_EQ(tools.restoreBackup(engine::TimeText::utcSecond(entries[0].time)), 1);
    EXPECT_EQ(tools.restoreBackup("2020-01-01T00:00:00Z"), 1);
    EXPECT_EQ(tools.restoreBackup("yesterday"), 1);
    EXPECT_EQ(fileText(h.storePath()), before);
}

TEST(Backups, ExportAndImportThroughFilesReproduceTheStoreOnAFreshFolder) {
    GameHarness a;
    getPastFirstStart(a);
    saveAfter(a, 0, 31337);
    const auto codeFile = a.dataDir() / "code.txt";
    ASSERT_EQ(run({"--data-dir", a.dataDir().string(), "--export-save", codeFile.string()}), 0);

    tallyhaven::testing::TempDir fresh;
    const auto freshDir = fresh.path().string();
    std::string damaged = fileText(codeFile);
    // Changes one character a third of the way in: an x becomes y, anything else becomes x. The
    // length stays the same, so only the content can give the damage away.
    damaged[damaged.size() / 3] = damaged[damaged.size() / 3] == 'x' ? 'y' : 'x';
    { std::ofstream(fresh.path() / "damaged.txt") << damaged; }
    EXPECT_EQ(run({"--data-dir", freshDir, "--import-save", (fresh.path() / "damaged.txt").string()}), 1);
    EXPECT_FALSE(std::filesystem::exists(fresh.path() / (GameDisplay::NAME_FOR_SAVE + ".json")));

    ASSERT_EQ(run({"--data-dir", freshDir, "--import-save", codeFile.string()}), 0);
    // Compared as parsed JSON, so spacing and the order of keys do not count.
    EXPECT_EQ(nlohmann::json::parse(fileText(fresh.path() / (GameDisplay::NAME_FOR_SAVE + ".json"))),
              nlohmann::json::parse(fileText(a.storePath())));
}

// An import or restore refused because the store cannot be replaced leaves the backups exactly as
// they were: neither the backup it kept first nor the oldest one it would have let go for it.
TEST(Backups, ARefusedImportOrRestoreLeavesTheBackupsAsTheyWere) {
    GameHarness h;
    getPastFirstStart(h);
    saveAfter(h, 0, 10);
    engine::ManualClock clock(h.now());
    {
        engine::StoreBackups backups(engine::BackupShelf::forStore(h.dataDir(), GameDisplay::NAME_FOR_SAVE),
                                     clock);
        // Each backup comes 61 minutes after the one before and holds a different sum, 0 to 23.
        // With these 24 on the shelf, one more would cost the oldest.
        for (int i = 0; i < 24; ++i) {
            clock.advance(61 * MINUTE);
            ASSERT_TRUE(backups.keepNow({{"aSimpleData", {{"moneyCounter", {"money"}, {i}}}}}));
        }
    }
    const auto shelf = h.dataDir() / "backups";
    const std::string code = SaveCode::encode({{"aSimpleData", {{"moneyCounter", {"money"}, {5}}}}});
    std::ofstream(h.dataDir().parent_path() / "code.txt") << code;
    // Sorted, because a directory is walked in no fixed order.
    const auto listing = [&] {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(shelf)) names.push_back(e.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    };
    const auto before = listing();
    ASSERT_EQ(before.size(), 24u);
    tallyhaven::testing::asOrdinaryUser(h.dataDir(), [&] {
        // The store's folder takes no new file; the backups' folder inside it still does.
        std::filesystem::permissions(h.dataDir(),
                                     std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
        clock.advance(61 * MINUTE);
        std::ostringstream out, err;
        app::SaveCommands tools(h.dataDir(), clock, out, err);
        EXPECT_EQ(tools.importSave((h.dataDir().parent_path() / "code.txt").string()), 1);
        EXPECT_EQ(tools.restoreBackup(app::SaveCommands::LATEST), 1);
        EXPECT_NE(err.str().find("nothing changed"), std::string::npos) << err.str();
        EXPECT_EQ(listing(), before);
        // Gives the folder back its write permission for the cleanup. The checks above are EXPECT
        // because a failing ASSERT would leave the lambda before this line.
        std::filesystem::permissions(h.dataDir(), std::filesystem::perms::owner_all);
    });
}
