/*
 * Brings the game up headlessly and checks what stands after its first frames, how the screen is
 * sized and put on the stage, how the main layer stops and resumes, and what becomes of a store
 * that does not parse. Harness cases start with the game screen already entered. The two cases
 * that watch the frames before that step an app::Session themselves, in a temporary data
 * directory.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/display/Image.h"
#include "engine/display/Stage.h"
#include "engine/platform/Runtime.h"
#include "game/AppDisplayList.h"
#include "game/GameDisplay.h"
#include "game/Main.h"
#include "game/MainScene.h"
#include "game/displaySystem/DisplayDispetcher.h"
#include "game/gameDisplay/FirstLangSelect.h"
#include "game/gameDisplay/businessPanel/BusinessesPanel.h"
#include "game/gameDisplay/businessPanel/businessView/BusinessView.h"
#include "game/utils/tutorialMaster/TutorialMaster.h"
#include "game/utils/tutorialMaster/tutorials/DialogTutorialWithCutRect.h"
#include "game/utils/tutorialMaster/tutorials/SimpleTutorial.h"
#include "support/GameHarness.h"

using namespace tallyhaven;
using tallyhaven::testing::GameHarness;

TEST(Startup, ScreensAppearOnTheSecondFrameAndTheGameScreenIsEntered) {
    GameHarness h;
    auto& scene = h.session().main().scene();
    EXPECT_EQ(scene.getCounter(), 2);
    auto* dispetcher = dynamic_cast<DisplayDispetcher*>(scene.getDisplayDispetcher());
    ASSERT_NE(dispetcher, nullptr);
    ASSERT_EQ(dispetcher->getDisplays().size(), 2u);
    EXPECT_EQ(dispetcher->getDisplays()[0]->getName(), AppDisplayList::PRELOADER_DISPLAY);
    EXPECT_EQ(dispetcher->getDisplays()[1]->getName(), AppDisplayList::GAME_DISPLAY);
    ASSERT_EQ(dispetcher->getLog().size(), 1u);
    EXPECT_EQ(dispetcher->getLog()[0]->getName(), AppDisplayList::GAME_DISPLAY);
    // The log holds the game screen alone: the preloader is registered but was not entered, so
    // there is nothing to go back to and the call throws.
    EXPECT_THROW(dispetcher->goToPrevDisplay(), std::logic_error);
    EXPECT_NE(MainScene::nativeJuggler, nullptr);
    EXPECT_EQ(h.runtime().stage()->color(), GameDisplay::STAGE_COLOR);
}

TEST(Startup, TheDispatcherIsNotThereOnTheFirstFrame) {
    tallyhaven::testing::TempDir dir;
    app::SessionConfig c;
    c.dataDir = dir.path();
    c.assetDir = tallyhaven::testing::assetDir();
    c.clockStart = 0;
    app::Session s(c);
    s.frame();
    // Code that runs during the first frame has to expect a null dispatcher here.
    EXPECT_EQ(s.main().scene().getDisplayDispetcher(), nullptr);
    s.frame();
    EXPECT_NE(s.main().scene().getDisplayDispetcher(), nullptr);
}

TEST(Startup, OnTheSystemClockTheGameScreenIsBuiltOverFramesAndPutOnTheStageWhole) {
    tallyhaven::testing::TempDir dir;
    app::SessionConfig c;
    c.dataDir = dir.path();
    c.assetDir = tallyhaven::testing::assetDir();
    c.silentAudio = true;
    app::Session s(c);
    int frames = 0;
    while (!s.gameEntered()) {
        // The count goes up before the check, so at most 999 frames run and a start that hangs
        // fails instead of looping forever.
        ASSERT_LT(++frames, 1000) << "the game screen is never entered";
        s.frame();
        // The display can exist before it is entered; until then it must have no parent, or a
        // half-built screen would be drawn.
        if (!s.gameEntered() && s.gameDisplay())
            EXPECT_EQ(s.gameDisplay()->parent(), nullptr) << "half built on the stage at frame " << frames;
    }
    GameDisplay& game = *s.gameDisplay();
    EXPECT_EQ(game.parent(), s.runtime().stage().get());
    EXPECT_EQ(s.runtime().stage()->color(), GameDisplay::STAGE_COLOR);
    // Built whole: the same screen as one built at once, the language choice up first.
    GameHarness atOnce;
    EXPECT_EQ(game.numChildren(), atOnce.game().numChildren());
    EXPECT_EQ(game.getTutorialMaster().getCurTutorial(), &game.getFirstSelectLang());
}

TEST(Startup, GameAreaFollowsTheDevice) {
    GameHarness::Options o;
    o.device = {2340, 1080};
    GameHarness h(o);
    // The width follows the device's shape: 2340 by 1080 halves to 1170 by 540.
    EXPECT_DOUBLE_EQ(Main::gameWidth, 1170);
    EXPECT_DOUBLE_EQ(h.runtime().stage()->stageWidth(), 1170);
    EXPECT_DOUBLE_EQ(h.game().getGameWidth(), 1170);
}

TEST(Startup, BackgroundStopsAndResumesTheMainLayer) {
    GameHarness h;
    h.deactivate();
    // Without this check a deactivate that did nothing would pass the next one too.
    EXPECT_FALSE(h.runtime().isStarted());
    h.activate();
    EXPECT_TRUE(h.runtime().isStarted());
}

TEST(Startup, HeadlessFrameShowsTheStageColourAndTheAdCover) {
    GameHarness h;
    // Past the first play's dialogs: the language choice, then the welcome box.
    h.tapOn(*h.game().getFirstSelectLang().getEnglishButton());
    const auto close = h.game().getFirstTutorial()->getCloseButton()->bounds(nullptr);
    // Taps 4 units above the button's bottom edge, not at its centre.
    h.tap(close.x + close.width / 2, close.bottom() - 4);
    // The first row's bubbles follow the greeting; without them nothing veils the screen.
    auto& row = *h.game().getBusinessesPanel().getBusinessesView().at(0);
    for (const auto* bubble :
         {row.getFillLineDialogTutorial().get(), row.getUpgradeClickDialogTutorial().get(),
          row.getBusinessIconTutorial().get()})
        h.game().getTutorialMaster().removeTutorial(bubble);
    // Read before the cover goes up, so that the black below can only come from the cover.
    EXPECT_EQ(h.pixel(10, 300), GameDisplay::STAGE_COLOR);
    h.game().showPlugForInterstitial();
    h.frames(1);
    EXPECT_EQ(h.pixel(10, 300), 0x000000u);
    h.game().hidePlugForInterstitial();
    h.frames(1);
    EXPECT_EQ(h.pixel(10, 300), GameDisplay::STAGE_COLOR);
}

TEST(Startup, UnreadableStoreIsMovedAsideAndTheGameStartsFresh) {
    GameHarness h;
    { std::ofstream(h.storePath()) << "{\"aSimpleData\": [[\"moneyCounter\""; }
    // The braces above close the stream, so the cut-off JSON is on disk before the game opens it
    // again.
    h.killAndRestart();
    EXPECT_TRUE(h.game().isCreated());
    int asideCount = 0;
    for (const auto& entry : std::filesystem::directory_iterator(h.dataDir())) {
        // rfind from position 0 matches only at the start of the name, so whatever follows the
        // last dash is left open.
        if (entry.path().filename().string().rfind("tallyhaven70516.json.unreadable-", 0) == 0) {
            ++asideCount;
            std::ifstream in(entry.path());
            std::string kept((std::istreambuf_iterator<char>(in)), {});
            // The text is kept byte for byte, so a player's damaged store can still be looked
            // into.
            EXPECT_EQ(kept, "{\"aSimpleData\": [[\"moneyCounter\"");
        }
    }
    // None would mean the old text was lost, two that it was set aside twice.
    EXPECT_EQ(asideCount, 1);
    h.restart();
    EXPECT_TRUE(std::filesystem::exists(h.storePath()));
}
