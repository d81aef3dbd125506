/*
 * Drives the settings screen by taps and checks three things together: what the boxes and texts
 * show, what the sound player and language hold, and what reaches the save store. Most tests get
 * past the first start, open the card and tap its controls; one instead writes records into the
 * store by hand and restarts. The language is shared static state in AppStrings, so a test that
 * depends on it sets its starting language or expects a given one after the restart. The later
 * tests follow the sponsor logo to the page it opens and read the music credits from their file.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "HudPlay.h"
#include "engine/audio/SilentAudioEngine.h"
#include "engine/display/TextField.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/platform/Runtime.h"
#include "game/BuildSettings.h"
#include "game/gameDisplay/SoundPlayerNames.h"
#include "game/gameDisplay/TopPanelView.h"
#include "game/gameDisplay/animations/SaveAnim.h"
#include "game/gameDisplay/settings/Settings.h"
#include "game/saveSystem/Saver.h"
#include "game/utils/CheckBox.h"
#include "game/utils/SoundPlayer.h"
#include "game/utils/SponsorAddress.h"

using namespace tallyhaven;
using tallyhaven::testing::GameHarness;
using tallyhaven::testing::getPastFirstStart;
using tallyhaven::testing::storedNumber;
using tallyhaven::testing::writeStore;

namespace {

// Shows the screen directly instead of tapping its way there, then lets ten frames pass so that
// taps land on a card at rest. The reference belongs to the game running at the time of the call;
// after a restart the screen has to be fetched anew.
Settings& openSettings(GameHarness& h) {
    auto& settings = *h.game().getSettings();
    settings.show();
    h.frames(10);  // the pop-in is over
    return settings;
}

}  // namespace

TEST(SettingsScreen, CheckBoxesSetTheFourSoundStatesAndOnlyAnAudibleClickSounds) {
    GameHarness h;
    getPastFirstStart(h);
    auto& settings = openSettings(h);
    auto& player = h.game().getSoundPlayer();
    ASSERT_EQ(player.getState(), SoundPlayer::ALL_ON_STATE);
    ASSERT_EQ(player.getCurMusicName(), SoundPlayerNames::MUSIC_COLDLINE);

    struct Step {
        const char* box;
        bool soundOn, musicOn;
        const std::string& state;
        int clicks;  // the click is heard only when effects are allowed afterwards
    };
    // The order matters, as each step taps one box and starts from the state the step before left:
    // both on, only music, both off, only sound, both on again. Moving a row alone breaks the
    // expectations of those after it.
    const Step steps[] = {
        {"sound", false, true, SoundPlayer::ONLY_MUSIC_STATE, 0},
        {"music", false, false, SoundPlayer::ALL_OFF_STATE, 0},
        {"sound", true, false, SoundPlayer::ONLY_SOUND_STATE, 1},
        {"music", true, true, SoundPlayer::ALL_ON_STATE, 1},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(std::string(s.box) + " -> " + s.state);
        // Cleared before the tap, so the click count below belongs to this step alone.
        h.clearSounds();
        h.tapOn(std::string(s.box) == "sound" ? *settings.getSoundCheckBox() : *settings.getMusicCheckBox());
        EXPECT_EQ(settings.getSoundCheckBox()->isOn(), s.soundOn);
        EXPECT_EQ(settings.getMusicCheckBox()->isOn(), s.musicOn);
        EXPECT_EQ(player.getState(), s.state);
        // The sound is decided after the box has changed: turning effects off is silent, while
        // turning them on is already heard.
        EXPECT_EQ(h.plays(SoundPlayerNames::SOUND_CLICK_1), s.clicks);
        EXPECT_EQ(player.getCurMusicName().empty(), !s.musicOn);
        // Saved in each step, since the store would otherwise still hold the boxes of an earlier
        // one.
        h.game().getSaver().save();
        EXPECT_EQ(storedNumber(h, "settingsData", "cbSound"), s.soundOn ? 1 : 0);
        EXPECT_EQ(storedNumber(h, "settingsData", "cbMusic"), s.musicOn ? 1 : 0);
    }
}

TEST(SettingsScreen, MusicTurnedOffAndOnContinuesWhereItStopped) {
    GameHarness h;
    getPastFirstStart(h);
    auto& settings = openSettings(h);
    h.runFor(5000);
    h.tapOn(*settings.getMusicCheckBox());
    // Read while the music is off. The loose bound of 4000 after a run of 5000 only shows that a
    // real position was kept, not zero.
    const double stoppedAt = h.game().getSoundPlayer().getStopPosition();
    EXPECT_GT(stoppedAt, 4000);
    // The pause tells a kept position from a running one: had it gone on counting while the music
    // was off, the new start would lie about 3000 further and miss the exact comparison.
    h.runFor(3000);
    h.clearSounds();
    h.tapOn(*settings.getMusicCheckBox());
    auto& audio = static_cast<engine::SilentAudioEngine&>(h.session().audio());
    const auto musicPlays =
        audio.playsOf((tallyhaven::testing::assetDir() / "sounds" / "music_coldline.ogg").string());
    // An ASSERT, because the next line indexes the list. One entry means that the track was
    // started once by the second tap.
    ASSERT_EQ(musicPlays.size(), 1u);
    EXPECT_DOUBLE_EQ(musicPlays[0].position, stoppedAt);
}

TEST(SettingsScreen, SavedChoicesComeBackAtTheNextStartInTheSavedLanguage) {
    GameHarness h;
    // Begins in Russian so that the tap on the English flag is a real change; the flag of the
    // current language does nothing.
    getPastFirstStart(h, AppStrings::RU);
    auto& settings = openSettings(h);
    h.tapOn(*settings.getEnglishFlag());
    EXPECT_EQ(AppStrings::getCurLang(), AppStrings::EN);
    EXPECT_EQ(settings.getTitle()->text(), "Settings");
    h.tapOn(*settings.getSoundCheckBox());
    h.tapOn(*settings.getMusicCheckBox());
    // A kill saves nothing by itself, so the choices have to be in the store before it.
    h.game().getSaver().save();
    EXPECT_EQ(storedNumber(h, "settingsData", "lang"), 1);

    h.killAndRestart();
    // The log is emptied after the restart and then five frames run, so a click or music started
    // by those frames would show up in the last check.
    h.clearSounds();
    h.frames(5);
    auto& again = *h.game().getSettings();
    EXPECT_EQ(AppStrings::getCurLang(), AppStrings::EN);
    EXPECT_EQ(again.getTitle()->text(), "Settings");
    EXPECT_FALSE(again.getSoundCheckBox()->isOn());
    EXPECT_FALSE(again.getMusicCheckBox()->isOn());
    EXPECT_EQ(h.game().getSoundPlayer().getState(), SoundPlayer::ALL_OFF_STATE);
    EXPECT_TRUE(h.game().getSoundPlayer().getCurMusicName().empty());
    EXPECT_TRUE(static_cast<engine::SilentAudioEngine&>(h.session().audio()).log().empty());
}

TEST(SettingsScreen, StoredRecordsSetBoxesAndLanguage) {
    struct Case {
        const char* name;
        nlohmann::json record;
        bool soundOn, musicOn;
        const std::string& state;
        std::string_view lang;
    };
    // Stored languages are numbers, 1 for English and 2 for Russian. A box whose key is absent
    // counts as off. The unknown 7 leaves the language alone but the boxes of the same record
    // still apply; Russian is expected there although the case before ended in English.
    const Case cases[] = {
        {"both on, Russian",
         {"settingsData", {"cbSound", "cbMusic", "lang"}, {1, 1, 2}},
         true,
         true,
         SoundPlayer::ALL_ON_STATE,
         AppStrings::RU},
        {"only music, English",
         {"settingsData", {"cbSound", "cbMusic", "lang"}, {0, 1, 1}},
         false,
         true,
         SoundPlayer::ONLY_MUSIC_STATE,
         AppStrings::EN},
        {"no boxes stored, English",
         {"settingsData", {"lang"}, {1}},
         false,
         false,
         SoundPlayer::ALL_OFF_STATE,
         AppStrings::EN},
        {"an unknown language changes nothing",
         {"settingsData", {"cbSound", "cbMusic", "lang"}, {1, 0, 7}},
         true,
         false,
         SoundPlayer::ONLY_SOUND_STATE,
         AppStrings::RU},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameHarness h;
        // Written by hand and followed by a kill, which does not save, so the running game cannot
        // overwrite the record before it is read.
        writeStore(h, {c.record, {"firstLangSelectData", {"isShown"}, {1}}});
        h.killAndRestart();
        auto& settings = *h.game().getSettings();
        EXPECT_EQ(settings.getSoundCheckBox()->isOn(), c.soundOn);
        EXPECT_EQ(settings.getMusicCheckBox()->isOn(), c.musicOn);
        EXPECT_EQ(h.game().getSoundPlayer().getState(), c.state);
        EXPECT_EQ(h.game().getSoundPlayer().getCurMusicName().empty(), !c.musicOn);
        EXPECT_EQ(AppStrings::getCurLang(), c.lang);
    }
}

TEST(SettingsScreen, TheFlagOfTheCurrentLanguageDoesNothing) {
    GameHarness h;
    getPastFirstStart(h, AppStrings::EN);
    auto& settings = openSettings(h);
    h.clearSounds();
    h.tapOn(*settings.getEnglishFlag());
    EXPECT_EQ(h.plays(SoundPlayerNames::SOUND_CLICK_1), 0);
    h.tapOn(*settings.getRussianFlag());
    EXPECT_EQ(AppStrings::getCurLang(), AppStrings::RU);
    EXPECT_EQ(settings.getTitle()->text(), "Настройки");
    // Every registered screen follows at once, the bar's save effect among them.
    EXPECT_EQ(h.game().getTopPanelView()->getSaveAnim()->getText()->text(), "Игра\nсохранена");
    // The log was last cleared before the first flag was tapped, so this one click comes from the
    // Russian flag.
    EXPECT_EQ(h.plays(SoundPlayerNames::SOUND_CLICK_1), 1);
}

TEST(SettingsScreen, BackdropAndCloseImageCloseTheCardButTheCardItselfDoesNot) {
    GameHarness h;
    getPastFirstStart(h);
    auto& settings = openSettings(h);
    // Bounds in stage coordinates, the ones h.tap takes, so the points below can be worked out
    // from the card's edges.
    const auto card = settings.getLayout()->bounds(nullptr);
    h.tap(card.x + 20, card.y + card.height - 20);  // an empty part of the card
    EXPECT_TRUE(settings.visible());

    h.clearSounds();
    h.tap(card.x - 40, 300);  // the darkened game beside the card
    EXPECT_FALSE(settings.visible());
    EXPECT_EQ(h.plays(SoundPlayerNames::SOUND_CLICK_4), 1);

    // The backdrop tap has closed the card, so it is opened again to try the second way out.
    openSettings(h);
    h.tapOn(*settings.getCloseImage());
    EXPECT_FALSE(settings.visible());
}

TEST(SettingsScreen, TheSponsorLogoOpensTheSponsorsAddress) {
    GameHarness h;
    getPastFirstStart(h);
    auto& settings = openSettings(h);
    h.tapOn(*settings.getSponsorLogo());
    const auto& opened = static_cast<engine::HeadlessPlatform&>(h.runtime().platform()).openedUrls();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], SponsorAddress::of(h.runtime()));
    // A first character other than the terminator means that the build sets an address; the checks
    // of the bundled page then do not apply.
    if (*BuildSettings::SPONSOR_URL) return;
    // With no address of the build's, the logo leads to the about page that ships with the game:
    // its credits and licences, and nothing that reads like a source folder.
    const std::string prefix = "file://";
    // rfind with position 0 can match only at the start, so this asks whether the address begins
    // with the prefix.
    ASSERT_EQ(opened[0].rfind(prefix, 0), 0u) << opened[0];
    std::ifstream page(opened[0].substr(prefix.size()));
    ASSERT_TRUE(page) << opened[0];
    const std::string text((std::istreambuf_iterator<char>(page)), std::istreambuf_iterator<char>());
    for (const char* words : {"Pellwick", "Twemoji", "CC-BY 4.0", "Open Font License", "OFL-PTSans.txt",
                              "OFL-Bangers.txt", "synthesised"})
        EXPECT_NE(text.find(words), std::string::npos) << words;
    EXPECT_EQ(text.find("tools/"), std::string::npos);
    for (const auto& line :
         Settings::readMusicCredits(h.runtime().assetDir() / "sounds" / "credits.json",
                                    {SoundPlayerNames::MUSIC_COLDLINE, SoundPlayerNames::MUSIC_FRACTAL}))
        EXPECT_EQ(line.find("tools/"), std::string::npos) << line;
}

TEST(SettingsScreen, MusicCreditsFollowTheTrackOrderAndAMissingTrackIsABrokenBuild) {
    const auto file = tallyhaven::testing::assetDir() / "sounds" / "credits.json";
    // The tracks are asked for in the reverse of the order used in the test above, so the lines
    // must follow the request and not a fixed order.
    const auto lines =
        Settings::readMusicCredits(file, {SoundPlayerNames::MUSIC_FRACTAL, SoundPlayerNames::MUSIC_COLDLINE});
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].rfind("Fractal", 0), 0u);
    EXPECT_EQ(lines[1].rfind("Coldline", 0), 0u);
    EXPECT_THROW(Settings::readMusicCredits(file, {"music_unknown"}), std::runtime_error);
    // Even with no track asked for, an absent file throws, so an empty list is no way round the
    // check that the file is there.
    EXPECT_THROW(Settings::readMusicCredits(file.parent_path() / "none.json", {}), std::runtime_error);
}
