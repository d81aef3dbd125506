#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/audio/SilentAudioEngine.h"
#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/display/ScrollContainer.h"
#include "engine/display/TextField.h"
#include "engine/input/TouchEvent.h"
#include "engine/platform/Runtime.h"
#include "game/AppStrings.h"
#include "game/GameDisplay.h"
#include "game/gameDisplay/FirstLangSelect.h"
#include "game/gameDisplay/SoundPlayerNames.h"
#include "game/gameDisplay/TopPanelView.h"
#include "game/gameDisplay/businessPanel/BusinessesPanel.h"
#include "game/gameDisplay/businessPanel/businessView/BusinessView.h"
#include "game/saveSystem/Saver.h"
#include "game/updateLangSystem/LangUpdater.h"
#include "game/utils/buttonModer/ButtonModer.h"
#include "game/utils/tutorialMaster/TutorialMaster.h"
#include "game/utils/tutorialMaster/TutorialVeil.h"
#include "game/utils/tutorialMaster/tutorials/DialogTutorialWithCutRect.h"
#include "game/utils/tutorialMaster/tutorials/SimpleTutorial.h"
#include "support/GameHarness.h"
#include "support/Shots.h"

using namespace tallyhaven;
using tallyhaven::testing::GameHarness;

namespace {

const std::string WELCOME_EN = "Welcome to Tallyhaven! Now we introduced you to the basis of the game.";
const std::string WELCOME_RU = "Добро пожаловать в игру Tallyhaven! Сейчас мы кратко введем вас в суть игры.";

// Stands for the game's text-bearing screens on the language updater: it notes every redraw and
// the language it found.
class LangProbe : public IObjectWithSeveralLangs {
  public:
    void updateLang() override {
        ++calls;
        upgradeLabel = AppStrings::upgrade.toString();
    }
    int calls = 0;
    std::string upgradeLabel;
};

// The game screen's own tutorial master, language choice and welcome box, as its start queued them.
struct Tutorials : ::testing::Test {
    LangProbe probe;  // outlives the harness: the updater keeps a plain pointer
    std::unique_ptr<GameHarness> h;
    TutorialMaster* master = nullptr;
    FirstLangSelect* choice = nullptr;
    SimpleTutorial* welcome = nullptr;

    void SetUp() override {
        AppStrings::setLang(AppStrings::RU);
        h = std::make_unique<GameHarness>();
        build();
    }
    void TearDown() override {
        h.reset();
        AppStrings::setLang(AppStrings::RU);
    }
    void build() {
        GameDisplay& game = h->game();
        master = &game.getTutorialMaster();
        choice = &game.getFirstSelectLang();
        welcome = game.getFirstTutorial().get();
        game.getLangUpdater().addObjectForUpdateLang(probe);
        probe.calls = 0;
    }
    void closeWelcome() {
        const engine::Rect close = welcome->getCloseButton()->bounds(nullptr);
        h->tap(close.x + close.width / 2, close.bottom() - 4);
    }
    // The first business row queues its three bubbles behind the greeting.
    BusinessView& firstRow() const { return *h->game().getBusinessesPanel().getBusinessesView().at(0); }
    void removeRowBubbles() {
        BusinessView& row = firstRow();
        master->removeTutorial(row.getFillLineDialogTutorial());
        master->removeTutorial(row.getUpgradeClickDialogTutorial());
        master->removeTutorial(row.getBusinessIconTutorial());
    }
};

}  // namespace

TEST_F(Tutorials, AFirstStartAsksForTheLanguageThenGreetsInIt) {
    ASSERT_NE(welcome, nullptr);
    EXPECT_TRUE(master->visible());
    EXPECT_EQ(master->getCurTutorial(), choice);
    ASSERT_EQ(master->getQueue().size(), 4u);
    EXPECT_EQ(master->getQueue()[0].get(), welcome);
    EXPECT_EQ(master->getQueue()[1], firstRow().getFillLineDialogTutorial());
    EXPECT_DOUBLE_EQ(master->getVeil().getFillAlpha(), FirstLangSelect::FILL_ALPHA);
    EXPECT_EQ(AppStrings::getCurLang(), AppStrings::RU);
    keepShot(*h, "first_lang_select");

    // Only the two buttons choose: a tap beside them changes nothing.
    h->tap(40, 40);
    EXPECT_EQ(master->getCurTutorial(), choice);
    EXPECT_EQ(probe.calls, 0);

    h->tapOn(*choice->getEnglishButton());
    EXPECT_EQ(AppStrings::getCurLang(), AppStrings::EN);
    EXPECT_EQ(probe.calls, 1);
    EXPECT_EQ(probe.upgradeLabel, "Upgrade");
    EXPECT_EQ(h->plays(SoundPlayerNames::SOUND_CLICK_4), 1);
    EXPECT_TRUE(choice->getIsShown());
    EXPECT_EQ(choice->getData()->getNumber("isShown"), 1);
    // The greeting that follows is already in the chosen language.
    EXPECT_EQ(master->getCurTutorial(), welcome);
    EXPECT_EQ(welcome->getTextField().text(), WELCOME_EN);
    EXPECT_DOUBLE_EQ(master->getVeil().getFillAlpha(), TutorialMaster::DEFAULT_FILL_ALPHA);
    keepShot(*h, "welcome");

    // The close button shows below the box; a touch on the box itself does nothing.
    const engine::Rect close = welcome->getCloseButton()->bounds(nullptr);
    const engine::Rect box = welcome->getChildAt(1)->bounds(nullptr);
    h->tap(close.x + close.width / 2, box.bottom() - 3);
    EXPECT_EQ(master->getCurTutorial(), welcome);
    // Pressed on the button, released off it: still a close.
    h->down(close.x + close.width / 2, close.bottom() - 4);
    h->up(close.x + 150, close.bottom() + 80);
    EXPECT_EQ(master->getCurTutorial(), firstRow().getFillLineDialogTutorial().get());
    EXPECT_EQ(h->plays(SoundPlayerNames::SOUND_CLICK_4), 2);
    removeRowBubbles();
    EXPECT_EQ(master->getCurTutorial(), nullptr);
    EXPECT_FALSE(master->visible());
}

TEST_F(Tutorials, ChoosingTheDefaultLanguageStillRedrawsEverything) {
    h->tapOn(*choice->getRussianButton());
    EXPECT_EQ(AppStrings::getCurLang(), AppStrings::RU);
    EXPECT_EQ(probe.calls, 1);
    EXPECT_EQ(probe.upgradeLabel, "Улучшить");
    EXPECT_EQ(master->getCurTutorial(), welcome);
    EXPECT_EQ(welcome->getTextField().text(), WELCOME_RU);
    closeWelcome();
    removeRowBubbles();
    EXPECT_FALSE(master->visible());
    // Gone for good: a later tap where the button was changes nothing.
    h->frames(5);
    h->tapOn(*choice->getEnglishButton());
    EXPECT_EQ(AppStrings::getCurLang(), AppStrings::RU);
    EXPECT_EQ(probe.calls, 1);
}

TEST_F(Tutorials, AChoiceThatReachedTheStoreClosesAtOnceAndAnUnsavedOneIsAskedAgain) {
    h->tapOn(*choice->getEnglishButton());
    h->killAndRestart();  // no save happened
    build();
    EXPECT_FALSE(choice->getIsShown());
    EXPECT_EQ(master->getCurTutorial(), choice);
    ASSERT_NE(welcome, nullptr);  // still a first play

    h->tapOn(*choice->getEnglishButton());
    h->restart();  // an orderly end saves
    build();
    EXPECT_TRUE(choice->getIsShown());
    EXPECT_EQ(welcome, nullptr);
    EXPECT_FALSE(master->visible());
    EXPECT_EQ(master->getCurTutorial(), nullptr);
    EXPECT_EQ(choice->numChildren(), 0);  // nothing was built
}

TEST_F(Tutorials, OnTheGameScreenOnlyTheHoleReachesTheGame) {
    // A stand-in for a business row's tap area and its neighbours, below the overlay, in place of
    // the real list (whose rows would show through the veil where its seams are checked).
    h->game().getScroll()->setVisible(false);
    auto row = std::make_shared<engine::Quad>(304, 56, 0x3366CC);
    row->setPosition(100, 47);
    h->game().addChildAt(row, 0);
    // The veil is checked for seams over an empty screen.
    h->game().getTopPanelView()->setVisible(false);
    int rowTouches = 0;
    auto sub = row->addEventListener(engine::TouchEvent::TOUCH, [&](engine::Event& e) {
        if (static_cast<engine::TouchEvent&>(e).getTouch(row.get(), engine::TouchPhase::BEGAN)) ++rowTouches;
    });
    h->tapOn(*choice->getEnglishButton());
    closeWelcome();
    removeRowBubbles();
    auto bubble = std::make_shared<DialogTutorialWithCutRect>(
        "Click on lighting area while line is not fill.", engine::Point{209, 103},
        engine::Rect{179, 47, 145, 56}, DialogTutorial::LEFT, DialogTutorial::TOP);
    master->addTutorial(bubble);
    keepShot(*h, "cut_bubble");
    h->tap(250, 75);  // in the hole
    h->tap(180, 50);
    EXPECT_EQ(rowTouches, 2);
    h->tap(120, 75);   // on the row, left of the hole
    h->tap(350, 75);   // right of it
    h->tap(250, 110);  // below it, on the bubble's side
    EXPECT_EQ(rowTouches, 2);
    // The hole is lit: the row shows there in its own colour, dimmed beside it.
    EXPECT_EQ(h->pixel(250, 60), 0x3366CCu);
    EXPECT_NE(h->pixel(120, 60), 0x3366CCu);
    // The veil's two halves meet on the diagonals from the area's corners to the hole's without a
    // visible seam.
    const std::uint32_t veiled = h->pixel(40, 300);
    for (double t : {0.2, 0.5, 0.8}) {
        EXPECT_EQ(h->pixel(179 * t, 47 * t), veiled) << t;
        EXPECT_EQ(h->pixel(324 + (960 - 324) * t, 103 + (540 - 103) * t), veiled) << t;
    }

    master->removeTutorial(bubble);
    EXPECT_FALSE(master->visible());
    h->tap(120, 75);
    EXPECT_EQ(rowTouches, 3);
}
