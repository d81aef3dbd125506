#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>

#include "HudPlay.h"
#include "engine/display/Stage.h"
#include "engine/display/TextField.h"
#include "engine/platform/Runtime.h"
#include "engine/storage/LocalStore.h"
#include "game/gameDisplay/MoneyCounter.h"
#include "game/gameDisplay/StarsCounter.h"
#include "game/gameDisplay/TopPanelView.h"
#include "game/gameDisplay/animations/SaveAnim.h"
#include "game/saveSystem/Saver.h"
#include "support/FileSizeLimit.h"
#include "support/OrdinaryUser.h"

using namespace tallyhaven;
using tallyhaven::testing::GameHarness;
using tallyhaven::testing::getPastFirstStart;
namespace fs = std::filesystem;

namespace {

std::string fileText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

SaveAnim& saveAnim(GameHarness& h) {
    return *h.game().getTopPanelView()->getSaveAnim();
}

// Presses the save button once the effect of an earlier save has run out.
void pressSave(GameHarness& h) {
    while (saveAnim(h).isPlaying()) h.frames(1);
    h.tapOn(*h.game().getTopPanelView()->getSaveButton());
    h.frames(1);
}

// The effect shows `message`, in the language the game speaks now.
void expectShown(GameHarness& h, const AppString& message) {
    EXPECT_TRUE(saveAnim(h).isPlaying());
    EXPECT_EQ(&saveAnim(h).getMessage(), &message);
    h.runFor(400);  // the ribbon has unrolled and shows its text
    EXPECT_TRUE(saveAnim(h).getText()->visible());
    EXPECT_EQ(saveAnim(h).getText()->text(), message.toString());
}

// A game played a little and saved, in the given language.
std::unique_ptr<GameHarness> playedGame(std::string_view lang) {
    auto h = std::make_unique<GameHarness>();
    getPastFirstStart(*h, lang);
    h->game().getMoneyCounter().addMoney(1234);
    pressSave(*h);
    return h;
}

// A save that cannot reach the disk leaves the store as it was, says so on screen, and the next
// save after the fault is gone succeeds.
void checkFailedSave(GameHarness& h, const std::function<void()>& fault, const std::function<void()>& mend) {
    const std::string before = fileText(h.storePath());
    h.game().getMoneyCounter().addMoney(1000);
    fault();
    pressSave(h);
    expectShown(h, AppStrings::saveFailed);
    mend();
    EXPECT_EQ(fileText(h.storePath()), before);
    EXPECT_FALSE(fs::exists(
        engine::LocalStore(h.storePath().parent_path(), GameDisplay::NAME_FOR_SAVE).temporaryPath()));
    pressSave(h);
    expectShown(h, AppStrings::gameSaved);
    EXPECT_NE(fileText(h.storePath()), before);
}

}  // namespace

TEST(StoreFaults, AFullDiskShowsTheFailureInBothLanguages) {
    for (std::string_view lang : {AppStrings::EN, AppStrings::RU}) {
        auto h = playedGame(lang);
        std::unique_ptr<tallyhaven::testing::FileSizeLimit> limit;
        checkFailedSave(
            *h, [&] { limit = std::make_unique<tallyhaven::testing::FileSizeLimit>(16); },
            [&] { limit.reset(); });
    }
}

TEST(StoreFaults, AFolderThatIsAFileFailsTheSave) {
    auto h = playedGame(AppStrings::EN);
    const fs::path dir = h->dataDir(), away = dir.string() + ".away";
    checkFailedSave(
        *h,
        [&] {
            fs::rename(dir, away);
            std::ofstream(dir) << "x";
        },
        [&] {
            fs::remove(dir);
            fs::rename(away, dir);
        });
}

TEST(StoreFaults, AReadOnlyFolderFailsTheSave) {
    auto h = playedGame(AppStrings::EN);
    const fs::path dir = h->dataDir();
    tallyhaven::testing::asOrdinaryUser(dir, [&] {
        checkFailedSave(
            *h, [&] { fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec); },
            [&] { fs::permissions(dir, fs::perms::owner_all); });
    });
}

// A store that exists but cannot be opened was taken for no store, and the first save replaced
// the player's game with a fresh one.
TEST(StoreFaults, AStoreThatCannotBeReadIsNeverReplaced) {
    for (std::string_view lang : {AppStrings::EN, AppStrings::RU}) {
        auto h = playedGame(lang);
        const fs::path dir = h->dataDir(), store = h->storePath();
        const std::string saved = fileText(store);
        tallyhaven::testing::asOrdinaryUser(dir, [&] {
            // The folder cannot be changed: the store stays where it is, and nothing is saved.
            fs::permissions(store, fs::perms::none);
            fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
            h->killAndRestart();
            EXPECT_FALSE(h->game().getSaver().canSave());
            // The language was not read either; the message is in the language of a first start.
            expectShown(*h, AppStrings::notSaving);
            getPastFirstStart(*h, lang);
            pressSave(*h);
            expectShown(*h, AppStrings::notSaving);
            h->restart();
            fs::permissions(dir, fs::perms::owner_all);
            fs::permissions(store, fs::perms::owner_read | fs::perms::owner_write);
            EXPECT_EQ(fileText(store), saved);

            // With a folder that can be changed it is moved aside whole and the game saves anew.
            fs::permissions(store, fs::perms::none);
            h->killAndRestart();
            EXPECT_TRUE(h->game().getSaver().canSave());
            const fs::path aside = h->game().getSaver().getDataSaver().getQuarantined();
            ASSERT_FALSE(aside.empty());
            fs::permissions(aside, fs::perms::owner_read);
            EXPECT_EQ(fileText(aside), saved);
            getPastFirstStart(*h, lang);
            pressSave(*h);
            expectShown(*h, AppStrings::gameSaved);
        });
    }
}

// One damaged number cost the whole store; now it costs the record that holds it.
TEST(StoreFaults, ADamagedValueCostsOnlyItsOwner) {
    auto h = playedGame(AppStrings::EN);
    h->game().getStarsCounter().addStars(7);
    pressSave(*h);
    std::string text = fileText(h->storePath());
    const std::string money = "[\"money\"],[";
    const auto at = text.find(money);
    ASSERT_NE(at, std::string::npos);
    const auto end = text.find(']', at + money.size());
    text.replace(at + money.size(), end - at - money.size(), "1e400");
    std::ofstream(h->storePath(), std::ios::binary) << text;
    h->killAndRestart();
    GameHarness fresh;
    EXPECT_EQ(h->game().getMoneyCounter().getMoneyInfo(), fresh.game().getMoneyCounter().getMoneyInfo());
    EXPECT_EQ(h->game().getStarsCounter().getStarsInfo(), 7);
    EXPECT_FALSE(h->game().getSaver().getDataSaver().getQuarantined().empty());
}

// Nested deep enough, a store crashed the game at every start (reading) or at every save (writing
// it back). Such a store is moved aside whole and the game starts and saves as with no store.
TEST(StoreFaults, ADeeplyNestedStoreNeitherCrashesTheStartNorTheSave) {
    for (int depth : {75'000, 130'000}) {
        GameHarness h;
        const std::string deep = std::string(depth, '[') + std::string(depth, ']');
        const std::string text = R"({"aSimpleData":[["x",["k"],[)" + deep + R"(]]],"other":)" + deep + "}";
        std::ofstream(h.storePath(), std::ios::binary) << text;
        h.killAndRestart();
        const fs::path aside = h.game().getSaver().getDataSaver().getQuarantined();
        ASSERT_FALSE(aside.empty());
        EXPECT_EQ(fileText(aside), text);
        getPastFirstStart(h);
        pressSave(h);
        expectShown(h, AppStrings::gameSaved);
    }
}

// A game started again (as after a save code is imported) left the old game screen on the stage,
// alive: drawn under the new one and autosaving its old state over the new game's store.
TEST(StoreFaults, AGameStartedAgainLeavesNoOldGameRunning) {
    GameHarness h;
    getPastFirstStart(h);
    const auto gameScreens = [&] {
        std::vector<std::shared_ptr<GameDisplay>> found;
        const auto& stage = *h.runtime().stage();
        for (int i = 0; i < stage.numChildren(); ++i)
            if (auto g = std::dynamic_pointer_cast<GameDisplay>(stage.getChildAt(i))) found.push_back(g);
        return found;
    };
    ASSERT_EQ(gameScreens().size(), 1u);
    std::weak_ptr<GameDisplay> old = gameScreens().front();
    h.runtime().platform().requestRestart();
    h.frames(3);
    EXPECT_TRUE(old.expired());
    EXPECT_EQ(gameScreens().size(), 1u);
    // What the new game saves stays saved: no old game writes over it at its next autosave.
    getPastFirstStart(h);
    h.game().getMoneyCounter().addMoney(777);
    pressSave(h);
    h.runFor(61'000);
    EXPECT_GE(tallyhaven::testing::storedNumber(h, MoneyCounter::DATA_KEY, "money"), 777);
}
