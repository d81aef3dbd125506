/*
 * Checks what the save store holds after the game goes to the background, restarts in an orderly
 * way or is killed. The tests earn money or just restart, then either read the store file directly
 * or ask the running game for its balance. Each check after a restart goes through h.game() again,
 * so it sees the values that were loaded.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "game/GameDisplay.h"
#include "game/gameDisplay/MoneyCounter.h"
#include "support/GameHarness.h"

using namespace tallyhaven;
using tallyhaven::testing::GameHarness;

namespace {

// The stored balance, or -1 when the store or its record is not there.
double storedMoney(const GameHarness& h) {
    std::ifstream in(h.storePath());
    if (!in) return -1;
    // With exceptions off, malformed text gives a discarded value, which the next line turns into
    // -1.
    auto doc = nlohmann::json::parse(in, nullptr, false);
    if (doc.is_discarded()) return -1;
    // doc is not const, so a missing key becomes null here; a loop over null makes no pass and -1
    // is returned.
    for (const auto& record : doc["aSimpleData"])
        if (record[0] == "moneyCounter") return record[2][0].get<double>();
    return -1;
}

}  // namespace

TEST(SaveOnLeaving, GoingToTheBackgroundAndAnOrderlyEndKeepThePlay) {
    GameHarness h;
    h.game().getMoneyCounter().addMoney(120);
    h.deactivate();
    EXPECT_EQ(storedMoney(h), 120);
    h.activate();
    h.game().getMoneyCounter().addMoney(30);
    h.restart();
    EXPECT_EQ(h.game().getMoneyCounter().getExactMoney(), 150);
}

TEST(SaveOnLeaving, AKillLosesWhatCameAfterTheLastSave) {
    GameHarness h;
    h.game().getMoneyCounter().addMoney(70);
    // The last save: 70 is stored, the later 5 lives in memory, so the kill brings back 70 and not
    // 75.
    h.deactivate();
    h.activate();
    h.game().getMoneyCounter().addMoney(5);
    h.killAndRestart();
    EXPECT_EQ(h.game().getMoneyCounter().getExactMoney(), 70);
}

TEST(SaveOnLeaving, AScriptEndingWithQuitLeavesTheRecordsInRegistrationOrder) {
    GameHarness h;
    h.restart();
    std::ifstream in(h.storePath());
    auto doc = nlohmann::json::parse(in);
    std::vector<std::string> names;
    for (const auto& record : doc["aSimpleData"]) names.push_back(record[0]);
    EXPECT_EQ(names, (std::vector<std::string>{
                         "moneyCounter", "starsCounter", "pointsCounter", "businessPanelData",
                         "buySellPanelData", "roulettePanelKey", "marketPanelData", "missionsPanelData",
                         "settingsData", "offlineProfitPanel", "bannerController", "firstLangSelectData",
                         "gameDisplayDataKey", "playerOptions"}));
}
