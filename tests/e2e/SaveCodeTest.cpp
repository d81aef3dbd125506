/*
 * Carries a game to another device as a text code: the settings export it to the clipboard, and
 * Import reads it back, asks on a card and starts the game again from it. Where two games are
 * needed, harness a makes the code and harness b takes it. The checks go beyond the screen to the
 * store file, the backups and the count of game starts, because a refused or cancelled import has
 * to leave all of these alone. Confirming replaces the running game, so the tests ask the harness
 * for it afresh afterwards.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "HudPlay.h"
#include "engine/display/TextField.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/storage/StoreBackups.h"
#include "game/gameDisplay/MoneyCounter.h"
#include "game/gameDisplay/OfflineProfitPanel.h"
#include "game/gameDisplay/StarsCounter.h"
#include "game/gameDisplay/businessPanel/Business.h"
#include "game/gameDisplay/businessPanel/BusinessesPanel.h"
#include "game/gameDisplay/settings/Settings.h"
#include "game/saveSystem/Saver.h"
#include "game/saveTransfer/ImportConfirmation.h"
#include "game/saveTransfer/SaveCode.h"
#include "game/saveTransfer/SaveCodeRow.h"
#include "game/utils/TextButton.h"
#include "support/Shots.h"

using namespace tallyhaven;
using tallyhaven::testing::GameHarness;
using tallyhaven::testing::getPastFirstStart;

namespace {

// The cast is unchecked and holds because the harness runs on the headless platform.
engine::HeadlessPlatform& device(GameHarness& h) {
    return static_cast<engine::HeadlessPlatform&>(h.session().platform());
}

// The frames let the card reach its final place before a test aims taps at its buttons.
Settings& openSettings(GameHarness& h) {
    auto& settings = *h.game().getSettings();
    settings.show();
    h.frames(10);  // the pop-in is over
    return settings;
}

// Binary mode keeps the bytes as they are on disk, so two readings can be compared exactly. A file
// that cannot be opened gives an empty string.
std::string fileText(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream buf;
    buf << in.rdbuf();
    return buf.str();
}

// Shows the game as last written to disk, not as it runs now. A text that is not valid JSON makes
// parse throw.
nlohmann::json storeOf(const GameHarness& h) {
    return nlohmann::json::parse(fileText(h.storePath()));
}

// A game with something to recognise it by: money, stars and a second business open.
void playSome(GameHarness& h, double money, int stars) {
    // Both amounts are added to what is there, so they are the final figures only in a game that
    // has nothing yet.
    h.game().getMoneyCounter().addMoney(money);
    h.game().getStarsCounter().addStars(stars);
    h.frames(2);
}

// Leaves the settings open with the code in the clipboard, and some tests go on from there. A
// missing code is reported by the EXPECT and comes back as an empty string, so reading the
// clipboard does not throw.
std::string exportedCode(GameHarness& h) {
    auto& settings = openSettings(h);
    h.tapOn(*settings.getSaveCodeRow()->getExportButton());
    EXPECT_TRUE(device(h).clipboard().has_value());
    return device(h).clipboard().value_or("");
}

// The layout check's faults that concern the settings card or the card over it.
std::string settingsLayoutFaults(const GameHarness& h) {
    // Each fault goes on a line of its own and an empty result means none, so comparing with ""
    // prints the faults when the check fails.
    std::string found;
    for (const auto& fault : h.layoutFaults())
        if (fault.find("/Settings") != std::string::npos) found += fault + "\n";
    return found;
}

// Pastes `code` into the game as a player does: Import, then Load on the card; the game starts again.
void importThroughSettings(GameHarness& h, const std::string& code) {
    // The clipboard is filled first, because the tap on Import is what reads it.
    device(h).setClipboard(code);
    auto& settings = openSettings(h);
    h.tapOn(*settings.getSaveCodeRow()->getImportButton());
    h.frames(10);
    h.tapOn(*settings.getSaveCodeRow()->getImportConfirmation()->getConfirmButton());
    // The game has started again by now, so settings and other references into the old one must
    // not be used past this point.
    h.frames(3);
}

}  // namespace

TEST(SaveCodeOnSettings, ExportThenImportOnAFreshFolderReproducesTheStoreRecordForRecord) {
    GameHarness a;
    getPastFirstStart(a);
    playSome(a, 123456, 9);
    const std::string code = exportedCode(a);
    EXPECT_EQ(a.game().getSettings()->getSaveCodeRow()->getStatus()->text(),
              AppStrings::saveCodeCopied.toString());
    const auto decoded = SaveCode::decode(code);
    ASSERT_EQ(decoded.problem, SaveCode::Problem::NONE);
    // The code is the game of that moment, not of the last save.
    a.game().getSaver().save();
    // The save just before brings the file to the same moment as the code; otherwise the two could
    // differ by whatever was played since an earlier save.
    auto saved = storeOf(a);
    auto exported = *decoded.store;
    // Equal sizes are required first, as the loop uses one index for both arrays.
    ASSERT_EQ(exported["aSimpleData"].size(), saved["aSimpleData"].size());
    for (std::size_t i = 0; i < saved["aSimpleData"].size(); ++i) {
        // The first element of a record is its key.
        if (saved["aSimpleData"][i][0] == "offlineProfitPanel") continue;  // the save time moved on
        EXPECT_EQ(exported["aSimpleData"][i], saved["aSimpleData"][i]) << saved["aSimpleData"][i][0];
    }

    GameHarness::Options withAds;
    withAds.adsFill = true;
    GameHarness b(withAds);
    getPastFirstStart(b);
    device(b).setClipboard(code);
    auto& settings = openSettings(b);
    b.tapOn(*settings.getSaveCodeRow()->getImportButton());
    // Belongs to the game that the import replaces, so it is used only up to the confirming tap.
    const auto& card = settings.getSaveCodeRow()->getImportConfirmation();
    ASSERT_TRUE(card->visible());
    b.frames(10);
    const auto values = card->getValues();
    EXPECT_EQ(values[0], "$ 123 456");
    EXPECT_EQ(values[1], "9");
    EXPECT_EQ(values[2], "1");
    keepShot(b, "savecode_before_import");
    b.tapOn(*card->getConfirmButton());
    // One start for the game itself and one for the import.
    EXPECT_EQ(b.session().gameStarts(), 2);
    b.frames(3);
    // The new game screen is drawn by the same renderer, the balance at its next 5-frame beat.
    b.frames(5);
    keepShot(b, "savecode_after_import");
    // Here the whole store is compared, with the offlineProfitPanel record skipped above: the
    // import keeps the save time of the code too.
    EXPECT_EQ(storeOf(b), exported);
    EXPECT_DOUBLE_EQ(b.game().getMoneyCounter().getExactMoney(), 123456);
    EXPECT_EQ(b.game().getStarsCounter().getStarsInfo(), 9);
    // The game goes on from the code: its autosave writes the imported game, not the old one.
    b.runFor(61'000);
    EXPECT_EQ(tallyhaven::testing::storedNumber(b, "moneyCounter", "money"), 123456);
}

TEST(SaveCodeOnSettings, TheImportedGameCountsItsOfflineEarningsFromItsOwnSave) {
    GameHarness a;
    getPastFirstStart(a);
    Business& first = *a.game().getBusinessesPanel().getBusinesses()[0];
    // Pays for the two managers bought next, which let the first business earn while the game is
    // closed.
    a.game().getMoneyCounter().addMoney(1e7);
    first.onManagerUnlockTouch();
    first.onOfflineManagerUnlockTouch();
    a.frames(2);
    const std::string code = exportedCode(a);
    const double exportedAt = a.now();

    GameHarness b;
    getPastFirstStart(b);
    // Three hours in milliseconds, passed on b's clock only.
    b.session().manualClock()->advance(3 * 60 * 60 * 1000);
    importThroughSettings(b, code);
    const auto& offline = *b.game().getOfflinePanel();
    EXPECT_TRUE(offline.visible());
    // The time away runs from the save time inside the code, so it comes to about three hours. The
    // tolerance of one second covers the frames spent on exporting and importing.
    EXPECT_NEAR(offline.getElapsed(), b.now() - exportedAt, 1000);
    EXPECT_GT(offline.getSumOfflineProfit(), 0);
}

TEST(SaveCodeOnSettings, ImportOverAGameInProgressKeepsThatGameAsABackup) {
    GameHarness a;
    getPastFirstStart(a);
    playSome(a, 5000, 2);
    const std::string code = exportedCode(a);

    GameHarness b;
    getPastFirstStart(b);
    b.game().getSaver().save();
    playSome(b, 777, 4);  // played since the last save
    importThroughSettings(b, code);
    EXPECT_DOUBLE_EQ(b.game().getMoneyCounter().getExactMoney(), 5000);

    const auto kept = b.game().getBackups().list();
    ASSERT_FALSE(kept.empty());
    const auto backup = b.game().getBackups().read(kept.front());
    ASSERT_TRUE(backup);
    // No real balance is -1, so a backup without the money record fails the check.
    double money = -1;
    // A record holds its key at index 0 and its values at index 2, where the money comes first.
    for (const auto& r : (*backup)["aSimpleData"])
        if (r[0] == MoneyCounter::DATA_KEY) money = r[2][0].get<double>();
    // The test never saved the 777, so the import itself must have stored the running game before
    // replacing it.
    EXPECT_EQ(money, 777);
}

TEST(SaveCodeOnSettings, CancelAndEveryRefusedCodeChangeNothing) {
    GameHarness a;
    getPastFirstStart(a);
    playSome(a, 4242, 1);
    const std::string code = exportedCode(a);
    std::string changed = code;
    // Swaps the middle character for one that is sure to differ: an A becomes B, and anything else
    // becomes A.
    changed[code.size() / 2] = changed[code.size() / 2] == 'A' ? 'B' : 'A';

    GameHarness b;
    getPastFirstStart(b);
    playSome(b, 10, 0);
    b.game().getSaver().save();
    // Taken right after a save and compared byte for byte at the end, so any write by a refused or
    // cancelled import would show.
    const std::string before = fileText(b.storePath());
    auto& settings = openSettings(b);

    struct Case {
        const char* name;
        // Kept apart from an empty string, since a clipboard may hold no text at all; both cases
        // lead to the same message.
        std::optional<std::string> clipboard;
        const AppString* message;
    };
    // The last case replaces the first four characters, which carry the format, and keeps the
    // rest, so the code is refused for its version.
    const Case cases[] = {
        {"one character changed", changed, &AppStrings::saveCodeDamaged},
        {"cut in half", code.substr(0, code.size() / 2), &AppStrings::saveCodeDamaged},
        {"empty", std::string(""), &AppStrings::saveCodeEmpty},
        {"nothing in the clipboard", std::nullopt, &AppStrings::saveCodeEmpty},
        {"random text", std::string("Meet you at 5, bring the cards"), &AppStrings::saveCodeForeign},
        {"a newer format", "TH2." + code.substr(4), &AppStrings::saveCodeNewer},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        device(b).setClipboard(c.clipboard);
        // The same open settings serve all the cases, so Import must still work after each
        // refusal.
        b.tapOn(*settings.getSaveCodeRow()->getImportButton());
        EXPECT_FALSE(settings.getSaveCodeRow()->getImportConfirmation()->visible());
        EXPECT_EQ(settings.getSaveCodeRow()->getStatus()->text(), c.message->toString());
    }

    // A valid code this time, so the card does open and it is Cancel alone that has to leave the
    // game unchanged.
    device(b).setClipboard(code);
    b.tapOn(*settings.getSaveCodeRow()->getImportButton());
    ASSERT_TRUE(settings.getSaveCodeRow()->getImportConfirmation()->visible());
    b.frames(10);
    b.tapOn(*settings.getSaveCodeRow()->getImportConfirmation()->getCancelButton());
    EXPECT_FALSE(settings.getSaveCodeRow()->getImportConfirmation()->visible());
    EXPECT_TRUE(settings.visible());
    b.frames(3);
    // Still the first start: nothing was loaded, and for the same reason no backup was made.
    EXPECT_EQ(b.session().gameStarts(), 1);
    EXPECT_DOUBLE_EQ(b.game().getMoneyCounter().getExactMoney(), 10);
    EXPECT_EQ(fileText(b.storePath()), before);
    EXPECT_TRUE(b.game().getBackups().list().empty());
}

TEST(SaveCodeOnSettings, ButtonsAndCardSpeakBothLanguages) {
    for (auto lang : {AppStrings::EN, AppStrings::RU}) {
        SCOPED_TRACE(std::string(lang));
        GameHarness a;
        getPastFirstStart(a, lang);
        playSome(a, 98765432, 12);
        const std::string code = exportedCode(a);
        // The export has left the settings open, so they need not be shown again.
        auto& settings = *a.game().getSettings();
        EXPECT_EQ(settings.getSaveCodeRow()->getExportButton()->tf->text(),
                  AppStrings::saveExport.inLang(lang));
        EXPECT_EQ(settings.getSaveCodeRow()->getImportButton()->tf->text(),
                  AppStrings::saveImport.inLang(lang));
        EXPECT_EQ(settings.getSaveCodeRow()->getStatus()->text(), AppStrings::saveCodeCopied.inLang(lang));
        const std::string tag = lang == AppStrings::EN ? "en" : "ru";
        keepShot(a, "savecode_settings_" + tag);
        EXPECT_EQ(settingsLayoutFaults(a), "");

        // The clipboard still holds the code just exported.
        a.tapOn(*settings.getSaveCodeRow()->getImportButton());
        a.frames(10);
        const auto& card = settings.getSaveCodeRow()->getImportConfirmation();
        ASSERT_TRUE(card->visible());
        EXPECT_EQ(card->getTitle()->text(), AppStrings::importTitle.inLang(lang));
        EXPECT_EQ(card->getConfirmButton()->tf->text(), AppStrings::importConfirm.inLang(lang));
        keepShot(a, "savecode_confirm_" + tag);
        EXPECT_EQ(settingsLayoutFaults(a), "");
        // The card's own darkness takes the touch: the settings card under it stays open.
        a.tap(5, 530);
        EXPECT_TRUE(card->visible());
        EXPECT_TRUE(settings.visible());

        a.tapOn(*card->getCancelButton());
        // The first 40 characters keep the beginning of the code, so it is recognised and refused
        // as damaged, not as foreign text.
        device(a).setClipboard(code.substr(0, 40));
        a.tapOn(*settings.getSaveCodeRow()->getImportButton());
        EXPECT_EQ(settings.getSaveCodeRow()->getStatus()->text(), AppStrings::saveCodeDamaged.inLang(lang));
        keepShot(a, "savecode_refused_" + tag);
        EXPECT_EQ(settingsLayoutFaults(a), "");
    }
}

// A browser page that may not read the clipboard (plain HTTP on the network): Import opens the
// device's own text field in the player's language, and what is pasted there meets the same
// checks and the same confirmation as a code from the clipboard.
TEST(SaveCodeOnSettings, WhereTheClipboardCannotBeReadAPasteFieldTakesTheCode) {
    GameHarness a;
    getPastFirstStart(a);
    playSome(a, 4321, 3);
    const std::string code = exportedCode(a);

    // The code was exported once, before the loop, so the same text has to load in either
    // language.
    for (auto lang : {AppStrings::RU, AppStrings::EN}) {
        SCOPED_TRACE(std::string(lang));
        GameHarness b;
        getPastFirstStart(b, lang);
        device(b).setClipboardReadable(false);
        device(b).setClipboard(code);  // copied, but out of the page's reach
        auto& settings = openSettings(b);
        const auto& row = *settings.getSaveCodeRow();
        b.tapOn(*row.getImportButton());
        // A clipboard that cannot be read leads to the text field and not to an error, which is
        // why the status below stays empty.
        ASSERT_TRUE(device(b).openTextEntry().has_value());
        EXPECT_EQ(device(b).openTextEntry()->prompt, AppStrings::pasteSaveCode.inLang(lang));
        EXPECT_EQ(device(b).openTextEntry()->confirm, AppStrings::saveImport.inLang(lang));
        EXPECT_EQ(device(b).openTextEntry()->cancel, AppStrings::cancel.inLang(lang));
        EXPECT_EQ(row.getStatus()->text(), "");

        device(b).answerTextEntry(std::nullopt);  // cancelled: nothing happens
        EXPECT_FALSE(row.getImportConfirmation()->visible());
        EXPECT_EQ(row.getStatus()->text(), "");

        // The cancelled entry is over, so Import is tapped again to open a new one.
        b.tapOn(*row.getImportButton());
        device(b).answerTextEntry("Meet you at 5");
        EXPECT_FALSE(row.getImportConfirmation()->visible());
        EXPECT_EQ(row.getStatus()->text(), AppStrings::saveCodeForeign.inLang(lang));

        b.tapOn(*row.getImportButton());
        device(b).answerTextEntry(code);
        ASSERT_TRUE(row.getImportConfirmation()->visible());
        b.frames(10);
        EXPECT_EQ(row.getImportConfirmation()->getValues()[0], "$ 4 321");
        b.tapOn(*row.getImportConfirmation()->getConfirmButton());
        // From here on row belongs to the replaced game, and only b.game() gives the current one.
        EXPECT_EQ(b.session().gameStarts(), 2);
        b.frames(3);
        EXPECT_EQ(b.game().getStarsCounter().getStarsInfo(), 3);
    }
}
