/*
 * Drives the business control panel inside a running game and checks what it shows, what a tap
 * costs and where its tiles land. Each test gets a fresh harness, already taken through the
 * first-start screens. It puts a business into a known state with money or saved values, opens the
 * panel on it and then taps the screen or calls the business directly. The panel is read back
 * through its own fields, tile positions and pixels. The language is shared through AppStrings
 * rather than held by the harness, so it has to be put back after each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/SilentAudioEngine.h"
#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/display/ScrollContainer.h"
#include "engine/display/TextField.h"
#include "engine/platform/Runtime.h"
#include "game/AppStrings.h"
#include "game/GameDisplay.h"
#include "game/gameDisplay/FirstLangSelect.h"
#include "game/gameDisplay/MoneyCounter.h"
#include "game/gameDisplay/SoundPlayerNames.h"
#include "game/gameDisplay/businessPanel/Business.h"
#include "game/gameDisplay/businessPanel/BusinessesPanel.h"
#include "game/gameDisplay/businessPanel/BuyAmountSwitch.h"
#include "game/gameDisplay/businessPanel/businessView/BusinessView.h"
#include "game/gameDisplay/businessPanel/controlPanel/BusinessControlPanelView.h"
#include "game/gameDisplay/businessPanel/controlPanel/DescriptionTile.h"
#include "game/gameDisplay/businessPanel/controlPanel/MainTile.h"
#include "game/gameDisplay/businessPanel/controlPanel/ManagerTile.h"
#include "game/gameDisplay/businessPanel/controlPanel/OfflineManagerTile.h"
#include "game/gameDisplay/businessPanel/controlPanel/UpgradesTile.h"
#include "game/gameDisplay/businessPanel/controlPanel/WorkerCard.h"
#include "game/gameDisplay/businessPanel/controlPanel/upgradeTileItems/UpgradesTileItem.h"
#include "game/gameDisplay/businessPanel/resForBusinesses/ManagerRes.h"
#include "game/updateLangSystem/LangUpdater.h"
#include "game/utils/tutorialMaster/TutorialMaster.h"
#include "game/utils/tutorialMaster/tutorials/DialogTutorialWithCutRect.h"
#include "game/utils/tutorialMaster/tutorials/SimpleTutorial.h"
#include "support/GameHarness.h"
#include "support/Shots.h"

using namespace tallyhaven;
using tallyhaven::testing::GameHarness;
using Panel = BusinessControlPanelView;
using Line = MainTile::Line;

namespace {

// Positions in the list from getBusinesses(), passed to business(). They must follow the order of
// that list, and the values are written out because the indices used here are not consecutive.
enum Index { GAMBURGERS = 0, PIZZA = 1, ELECTRONICS = 3 };
// Places of the saved array of a business.
enum Slot { MANAGER = 1, UPGRADE_POINTS = 7, OFFLINE_MANAGER = 15, OFFLINE_PERCENT = 16 };

// The control panel of the real game screen, opened as a business row opens it and touched through
// the screen's hit testing.
struct ControlPanel : ::testing::Test {
    // Owns the whole game. The raw panel pointer below points into it, so it is valid only between
    // SetUp and the reset in TearDown.
    std::unique_ptr<GameHarness> h;
    Panel* panel = nullptr;

    // The order matters: the language choice comes before the greeting, and the greeting before
    // the bubbles. A failed ASSERT here makes GoogleTest skip the test body, so no test runs with
    // a tutorial still over the panel or with texts in another language.
    void SetUp() override {
        h = std::make_unique<GameHarness>();
        panel = &h->game().getBusinessControlPanel();
        // A first start: choose English and close the greeting, as a player does.
        GameDisplay& game = h->game();
        h->tapOn(*game.getFirstSelectLang().getEnglishButton());
        const engine::Rect close = game.getFirstTutorial()->getCloseButton()->bounds(nullptr);
        h->tap(close.x + close.width / 2, close.bottom() - 4);
        // The first row's three bubbles follow the greeting; these tests are about the panel.
        auto& row = *game.getBusinessesPanel().getBusinessesView().at(0);
        for (const auto* bubble :
             {row.getFillLineDialogTutorial().get(), row.getUpgradeClickDialogTutorial().get(),
              row.getBusinessIconTutorial().get()})
            game.getTutorialMaster().removeTutorial(bubble);
        ASSERT_FALSE(game.getTutorialMaster().visible());
        ASSERT_EQ(AppStrings::getCurLang(), AppStrings::EN);
    }
    // The game is destroyed first and the language set afterwards, so no live panel is around when
    // it changes. The reset is needed because the language outlives the harness: SetUp picks
    // English, and without this line that choice would carry over into later tests in the same
    // process.
    void TearDown() override {
        h.reset();
        AppStrings::setLang(AppStrings::RU);
    }

    Business& business(int i) { return *h->game().getBusinessesPanel().getBusinesses().at(i); }
    void addMoney(double m) { h->game().getMoneyCounter().addMoney(m); }
    double money() { return h->game().getMoneyCounter().getExactMoney(); }
    // Puts a saved state into the business, as loading a game does.
    static void load(Business& b, std::initializer_list<std::pair<Slot, DataItem>> values) {
        // Starts from the business's own current array and overwrites only the named slots, so the
        // level and the other saved values stay as they were. The array is a local copy, so the
        // pointer handed over is good only for the duration of the call.
        DataArray a = b.getDataArray();
        for (const auto& [slot, value] : values) a.at(slot) = value;
        b.setDataArray(&a);
    }
    // The business is set before the panel is shown. The wait matters to callers that measure or
    // tap: during the pop-in the body sits inside a scaled wrapper, and bounds taken then would
    // differ from the final ones.
    void open(Business& b) {
        panel->setBusiness(b);
        panel->show();
        h->runFor(200);  // past the pop-in
    }
    Tile& tile(Panel::TileIndex i) { return *panel->getTiles()[i]; }
    // These casts are unchecked, so each index must name a tile that really is of the type it is
    // cast to. The references stay usable across businesses, since tests read the same tiles after
    // opening another one.
    MainTile& mainTile() { return static_cast<MainTile&>(tile(Panel::MAIN_TILE)); }
    UpgradesTile& upgradesTile() { return static_cast<UpgradesTile&>(tile(Panel::UPGRADES_TILE)); }
    ManagerTile& managerTile() { return static_cast<ManagerTile&>(tile(Panel::MANAGER_TILE)); }
    ManagerTile& offlineTile() { return static_cast<ManagerTile&>(tile(Panel::OFFLINE_MANAGER_TILE)); }
    UpgradesTileItem& item(int i) { return *upgradesTile().getUpgradeItems()[i]; }
    std::string value(Line line) { return mainTile().getValueField(line)->text(); }

    // Scrolls the column until the object is well inside it, then taps its centre on the screen.
    void tapOn(const engine::DisplayObject& o) {
        auto& scroll = *panel->getScroll();
        const engine::Rect view = scroll.bounds(nullptr);
        engine::Rect r = o.bounds(nullptr);
        // An object that sticks out of the view at either end is scrolled so that its top lands 10
        // units below the top of the view. With the view at 200, the object at 500 and the scroll
        // at 0, the request is 0 + 500 - 200 - 10 = 290, which brings the top to 210. The bounds
        // are read again because the scroll has moved the object.
        if (r.y < view.y || r.bottom() > view.bottom()) {
            scroll.setScrollY(scroll.scrollY() + r.y - view.y - 10);
            r = o.bounds(nullptr);
        }
        h->tap(r.x + r.width / 2, r.y + r.height / 2);
    }
    // The tiles in the column, top to bottom, each directly under the one before it.
    void expectStacked(std::initializer_list<Panel::TileIndex> order) {
        // Running total of heights: the first tile must sit at 0, and tiles of heights 80 and 120
        // put the third at 200. The final total must also be the height of the column's
        // background.
        double y = 0;
        int placed = 0;
        for (auto i : order) {
            SCOPED_TRACE(i);
            EXPECT_EQ(tile(i).parent(), panel->getScroll().get());
            EXPECT_DOUBLE_EQ(tile(i).y(), y);
            y += tile(i).getHeight();
            ++placed;
        }
        // Counts the attached tiles over the whole list, not just the expected ones. A tile
        // missing from the given order must therefore be detached from the column; one left behind
        // from another business makes the counts differ.
        int inColumn = 0;
        for (const auto& t : panel->getTiles()) inColumn += t->parent() == panel->getScroll().get();
        EXPECT_EQ(inColumn, placed);
        EXPECT_DOUBLE_EQ(panel->getColumnBackground()->quadHeight(), y);
    }
    // Compares red, green and blue separately and ignores the top byte. Each channel may differ by
    // up to 3, so 0x102030 matches 0x132030 but not 0x142030. The casts to int come before the
    // subtraction because unsigned values would wrap when the second channel is larger.
    static bool near(std::uint32_t a, std::uint32_t b) {
        for (int shift : {16, 8, 0})
            if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > 3) return false;
        return true;
    }
};

}  // namespace

TEST_F(ControlPanel, OpensOverTheListWhichItsBackdropShieldsAndOnlyTheCloseButtonCloses) {
    EXPECT_FALSE(panel->visible());
    Business& b = business(GAMBURGERS);
    // Taken before opening, at a point beside the panel's body. The same point must look different
    // while the backdrop is up and exactly the same again after closing.
    const std::uint32_t before = h->pixel(20, 300);
    open(b);
    ASSERT_TRUE(panel->visible());
    EXPECT_EQ(panel->getNameField()->text(), "Gamburgers");
    EXPECT_EQ(panel->getLevelField()->text(), "Level 1");
    // The body is centred, 70 below the top; the title strip and the story are drawn.
    const engine::Rect body = panel->getBody()->bounds(nullptr);
    EXPECT_DOUBLE_EQ(body.x, (h->game().getGameWidth() - Panel::WIDTH) / 2);
    EXPECT_DOUBLE_EQ(body.y, Panel::TOP);
    EXPECT_PRED2(near, h->pixel(body.x + 120, Panel::TOP + 45), Panel::STRIP_COLOR);
    EXPECT_PRED2(near, h->pixel(body.x + 5, Panel::TOP + Panel::STRIP_HEIGHT + 5), b.getSecondColor());
    EXPECT_NE(h->pixel(20, 300), before);  // darkened by the backdrop
    // Over the business list, under everything that the game screen adds after it.
    GameDisplay& game = h->game();
    // Only the buy amount switch beside the list lies between them.
    EXPECT_EQ(game.getChildIndex(game.getScroll().get()) + 1,
              game.getChildIndex(game.getBuyAmountSwitch().get()));
    EXPECT_EQ(game.getChildIndex(game.getBuyAmountSwitch().get()) + 1, game.getChildIndex(panel));
    EXPECT_LT(game.getChildIndex(panel), game.getChildIndex(&game.getTutorialMaster()));
    expectStacked({Panel::DESCRIPTION_TILE, Panel::MAIN_TILE, Panel::UPGRADES_TILE, Panel::MANAGER_TILE,
                   Panel::OFFLINE_MANAGER_TILE});

    // The sound tells a swallowed touch from one that reached a button: the tap on the backdrop
    // must leave this count alone, and the close button must raise it by exactly one.
    const int clicks = h->plays(SoundPlayerNames::SOUND_CLICK_4);
    h->tap(20, 300);  // the backdrop takes the touch and keeps the panel open
    EXPECT_TRUE(panel->visible());
    EXPECT_EQ(h->plays(SoundPlayerNames::SOUND_CLICK_4), clicks);

    tapOn(*panel->getCloseButton());
    EXPECT_FALSE(panel->visible());
    EXPECT_EQ(h->plays(SoundPlayerNames::SOUND_CLICK_4), clicks + 1);
    h->frames(1);
    EXPECT_EQ(h->pixel(20, 300), before);
}

// The resting position is read before show(), because the body is moved into a temporary wrapper
// for the animation. The wrapper's origin lies at half the panel's width and SHOW_CENTRE_Y down,
// so its scaling grows the body about that point. Afterwards the wrapper must be gone from between
// them and the body back at its old coordinates, with no leftover offset.
TEST_F(ControlPanel, PopsInAboutTheMiddleOfItsTopAndEndsInItsOwnPlace) {
    const auto& body = panel->getBody();
    const double x = body->x(), y = body->y();
    panel->setBusiness(business(GAMBURGERS));
    panel->show();
    h->frames(3);
    auto* wrapper = body->parent();
    ASSERT_NE(wrapper, panel);
    EXPECT_EQ(wrapper->parent(), panel);
    EXPECT_DOUBLE_EQ(wrapper->x(), x + Panel::WIDTH / 2);
    EXPECT_DOUBLE_EQ(wrapper->y(), y + Panel::SHOW_CENTRE_Y);
    EXPECT_GT(wrapper->scaleX(), 0.75);
    EXPECT_LT(wrapper->scaleX(), 1);
    EXPECT_LT(wrapper->alpha(), 1);
    h->runFor(150);
    EXPECT_EQ(body->parent(), panel);
    EXPECT_DOUBLE_EQ(body->x(), x);
    EXPECT_DOUBLE_EQ(body->y(), y);
}

TEST_F(ControlPanel, HiringTheManagerWhileOpenAddsTheLinesAndMovesEveryTileBelow) {
    Business& b = business(GAMBURGERS);
    addMoney(150);
    open(b);
    EXPECT_TRUE(mainTile().isLineShown(MainTile::PROFIT_LINE));
    EXPECT_FALSE(mainTile().isLineShown(MainTile::TIME_LINE));
    EXPECT_FALSE(mainTile().isLineShown(MainTile::AVERAGE_PROFIT_LINE));
    EXPECT_FALSE(mainTile().isLineShown(MainTile::OFFLINE_PROFIT_LINE));
    EXPECT_EQ(upgradesTile().getNoUpgradesField()->parent(), &upgradesTile());
    // Heights and positions are recorded before the hire, so that the later checks measure the
    // change itself rather than fixed numbers.
    const double mainHeight = mainTile().getHeight();
    const double upgradesY = upgradesTile().y();
    const double upgradesHeight = upgradesTile().getHeight();
    EXPECT_DOUBLE_EQ(upgradesTile().getSeparatorY(), upgradesTile().getNoUpgradesField()->y() +
                                                         upgradesTile().getNoUpgradesField()->boxHeight() +
                                                         UpgradesTile::SEPARATOR_GAP);
    EXPECT_EQ(managerTile().getCard()->getPriceField()->text(), "$ 100");
    EXPECT_FALSE(managerTile().getCard()->isHired());

    // The price of 100 is taken from the 150 added above, leaving 50. The panel is not reopened
    // after the tap, so everything checked below has to come from its reaction to the business
    // changing.
    tapOn(*managerTile().getCard());
    ASSERT_TRUE(b.isManagerUnlock());
    EXPECT_DOUBLE_EQ(money(), 50);
    EXPECT_TRUE(managerTile().getCard()->isHired());
    EXPECT_TRUE(managerTile().getCard()->getTick()->visible());
    EXPECT_FALSE(managerTile().getCard()->getTapToHireField()->visible());
    // Time and income per second appear under the profit at once...
    EXPECT_TRUE(mainTile().isLineShown(MainTile::TIME_LINE));
    EXPECT_TRUE(mainTile().isLineShown(MainTile::AVERAGE_PROFIT_LINE));
    EXPECT_EQ(value(MainTile::TIME_LINE), "5 sec");
    EXPECT_EQ(value(MainTile::AVERAGE_PROFIT_LINE), "$ 0 / sec");  // $ 0.4, in whole dollars
    EXPECT_DOUBLE_EQ(mainTile().getHeight(), mainHeight + 2 * MainTile::LINE_HEIGHT);
    // ...the profit and time cards take the first two slots, and every tile below moves down.
    EXPECT_EQ(item(0).parent(), &upgradesTile());
    EXPECT_EQ(item(1).parent(), &upgradesTile());
    EXPECT_EQ(item(2).parent(), nullptr);
    // Leaves equal margins around a row 194 wide. Slots follow at steps of 66, so the second card
    // starts 66 to the right of the first.
    EXPECT_DOUBLE_EQ(item(0).x(), (Panel::WIDTH - 194) / 2);
    EXPECT_DOUBLE_EQ(item(1).x(), item(0).x() + 66);
    EXPECT_EQ(upgradesTile().getNoUpgradesField()->parent(), nullptr);
    EXPECT_DOUBLE_EQ(upgradesTile().getSeparatorY(), UpgradesTile::SEPARATOR_WITH_ITEMS);
    // The main tile has grown by two lines, time and income per second, so the tile under it must
    // move by exactly that much. The tiles further down also move by the growth of the upgrades
    // tile, which expectStacked covers.
    EXPECT_DOUBLE_EQ(upgradesTile().y(), upgradesY + 2 * MainTile::LINE_HEIGHT);
    EXPECT_GT(upgradesTile().getHeight(), upgradesHeight);
    expectStacked({Panel::DESCRIPTION_TILE, Panel::MAIN_TILE, Panel::UPGRADES_TILE, Panel::MANAGER_TILE,
                   Panel::OFFLINE_MANAGER_TILE});

    tapOn(*managerTile().getCard());  // hired once only
    EXPECT_DOUBLE_EQ(money(), 50);
}

TEST_F(ControlPanel, AnOfflineManagerHiredFirstKeepsItsLineLastWhenTheManagerComes) {
    Business& b = business(GAMBURGERS);
    // Has to pay for both hires: 100 goes to the manager, which leaves 500 000 for the offline
    // manager bought first.
    addMoney(500'100);
    open(b);
    tapOn(*offlineTile().getCard());
    ASSERT_TRUE(b.isOfflineManagerUnlock());
    EXPECT_TRUE(offlineTile().getCard()->isHired());
    EXPECT_EQ(value(MainTile::OFFLINE_PROFIT_LINE), "5%");
    EXPECT_EQ(item(2).parent(), &upgradesTile());
    EXPECT_DOUBLE_EQ(item(2).x(), (Panel::WIDTH - 194) / 2);  // alone, it takes the leftmost slot

    tapOn(*managerTile().getCard());
    ASSERT_TRUE(b.isManagerUnlock());
    // The offline line was added first, yet must end up at TOP + 3 * LINE_HEIGHT, below the two
    // lines the manager brings. Position therefore follows the fixed order of the lines and not
    // the order of hiring. The cards are checked the same way: the offline card moves from the
    // first slot to the third.
    double y = MainTile::TOP;
    for (Line line : {MainTile::PROFIT_LINE, MainTile::TIME_LINE, MainTile::AVERAGE_PROFIT_LINE,
                      MainTile::OFFLINE_PROFIT_LINE}) {
        SCOPED_TRACE(line);
        EXPECT_TRUE(mainTile().isLineShown(line));
        EXPECT_DOUBLE_EQ(mainTile().getLine(line)->y(), y);
        y += MainTile::LINE_HEIGHT;
    }
    for (int i = 0; i < 3; ++i) EXPECT_DOUBLE_EQ(item(i).x(), (Panel::WIDTH - 194) / 2 + 66 * i);
    expectStacked({Panel::DESCRIPTION_TILE, Panel::MAIN_TILE, Panel::UPGRADES_TILE, Panel::MANAGER_TILE,
                   Panel::OFFLINE_MANAGER_TILE});
}

TEST_F(ControlPanel, EachUpgradeCardBoughtOnceSpendsAPointAndShowsItsNextStep) {
    Business& b = business(GAMBURGERS);
    // Three points, one for each card. Both managers are set so that the profit, time and offline
    // cards are all present without any money being spent.
    load(b, {{MANAGER, true}, {OFFLINE_MANAGER, true}, {OFFLINE_PERCENT, 5.0}, {UPGRADE_POINTS, 3.0}});
    open(b);
    EXPECT_EQ(upgradesTile().getUpgradePointsField()->text(), "Upgrade points (UP): 3");
    EXPECT_TRUE(upgradesTile().getBlinkTimer().running());
    EXPECT_EQ(item(0).getPercentString(), "+85%");
    EXPECT_EQ(item(1).getPercentString(), "-55%");
    EXPECT_EQ(item(2).getPercentString(), "+5%");
    for (int i = 0; i < 3; ++i) EXPECT_DOUBLE_EQ(item(i).alpha(), 1);
    const int cashBefore = h->plays(SoundPlayerNames::SOUND_CASH_REGISTER);

    tapOn(*item(0).getCard());
    // The bonus multiplies the base profit of 2: 2 * 1.85 = 3.7, shown in whole dollars as 4. The
    // next step on offer then falls by 2.5, from 85 to 82.5.
    EXPECT_DOUBLE_EQ(b.getProfit(), 2 * 1.85);
    EXPECT_EQ(item(0).getPercentString(), "+82.5%");
    EXPECT_EQ(value(MainTile::PROFIT_LINE), "$ 4");

    tapOn(*item(1).getCard());
    // Taking 55% off leaves 45% of the fill time: 5 * 0.45 = 2.25 seconds. A tolerance is used
    // because the result is a floating-point product.
    EXPECT_NEAR(b.getFillTimeInSec(), 5 * 0.45, 1e-9);
    EXPECT_EQ(item(1).getPercentString(), "-52.5%");
    EXPECT_EQ(value(MainTile::TIME_LINE), "2.25 sec");

    tapOn(*item(2).getCard());
    EXPECT_DOUBLE_EQ(b.getOfflineProfitPercent(), 10);
    EXPECT_EQ(item(2).getPercentString(), "+5%");
    EXPECT_EQ(value(MainTile::OFFLINE_PROFIT_LINE), "10%");

    EXPECT_EQ(b.getUpgradePoints(), 0);
    EXPECT_EQ(h->plays(SoundPlayerNames::SOUND_CASH_REGISTER), cashBefore + 3);
    // Out of points: every card is dimmed and the points line stops blinking, left shown.
    for (int i = 0; i < 3; ++i) EXPECT_DOUBLE_EQ(item(i).alpha(), UpgradesTileItem::DIMMED_ALPHA);
    EXPECT_EQ(upgradesTile().getUpgradePointsField()->text(), "Upgrade points (UP): 0");
    EXPECT_FALSE(upgradesTile().getBlinkTimer().running());
    // Longer than two 400 ms blinks, so a line that was still blinking would have had time to
    // toggle, and one stopped while hidden would still be hidden.
    h->runFor(1000);
    EXPECT_TRUE(upgradesTile().getUpgradePointsField()->visible());

    tapOn(*item(0).getCard());  // a dimmed card changes nothing
    EXPECT_DOUBLE_EQ(b.getProfit(), 2 * 1.85);
    EXPECT_EQ(item(0).getPercentString(), "+82.5%");
}

TEST_F(ControlPanel, ThePointsLineBlinksWhilePointsAreLeft) {
    Business& b = business(GAMBURGERS);
    load(b, {{MANAGER, true}, {UPGRADE_POINTS, 1.0}});
    open(b);
    const auto& line = *upgradesTile().getUpgradePointsField();
    std::vector<double> toggles;
    bool last = line.visible();
    for (int i = 0; i < 120; ++i) {  // two seconds
        h->frames(1);
        if (line.visible() != last) toggles.push_back(h->now());
        last = line.visible();
    }
    ASSERT_GE(toggles.size(), 4u);
    // Visibility is sampled once a frame, so a change is noticed up to about 17 ms late at 60
    // frames a second. That is the tolerance around the 400 ms interval.
    for (std::size_t i = 1; i < toggles.size(); ++i) EXPECT_NEAR(toggles[i] - toggles[i - 1], 400, 17);
    // Hiding must stop the timer and also leave the line visible, whichever half of the blink it
    // was in; otherwise the next opening could start without it.
    panel->hide();
    EXPECT_FALSE(upgradesTile().getBlinkTimer().running());
    EXPECT_TRUE(line.visible());
}

// One step of 5 takes the share from 45 to the limit of 50 and uses one of the two points. The
// remaining point shows that the card is dimmed by the limit and not by a lack of points: a
// further tap must not spend it. Reopening checks that the card works this out again from the
// business's state.
TEST_F(ControlPanel, TheOfflineCardReachesMaxAtFiftyPercentForGood) {
    Business& b = business(GAMBURGERS);
    load(b, {{OFFLINE_MANAGER, true}, {OFFLINE_PERCENT, 45.0}, {UPGRADE_POINTS, 2.0}});
    open(b);
    EXPECT_EQ(item(2).getPercentString(), "+5%");
    EXPECT_DOUBLE_EQ(item(2).alpha(), 1);
    tapOn(*item(2).getCard());
    EXPECT_DOUBLE_EQ(b.getOfflineProfitPercent(), 50);
    EXPECT_EQ(item(2).getPercentString(), "Max");
    EXPECT_DOUBLE_EQ(item(2).alpha(), UpgradesTileItem::DIMMED_ALPHA);
    EXPECT_EQ(value(MainTile::OFFLINE_PROFIT_LINE), "50%");

    tapOn(*item(2).getCard());  // a point is left, but the share is full
    EXPECT_EQ(b.getUpgradePoints(), 1);
    EXPECT_EQ(item(2).getPercentString(), "Max");
    panel->hide();
    open(b);
    EXPECT_EQ(item(2).getPercentString(), "Max");
    EXPECT_DOUBLE_EQ(item(2).alpha(), UpgradesTileItem::DIMMED_ALPHA);
}

TEST_F(ControlPanel, FollowsTheBusinessWhileOpenAndStopsWhenClosed) {
    Business& b = business(GAMBURGERS);
    load(b, {{MANAGER, true}, {OFFLINE_MANAGER, true}, {OFFLINE_PERCENT, 5.0}, {UPGRADE_POINTS, 6.0}});
    open(b);
    // Spends one point on each of the three upgrades; the panel shows what it showed after the
    // first round.
    auto spendAndExpectFirstRound = [&] {
        // Calls the business directly, so the panel can learn of the changes only by following it.
        // Each round uses three points, which is why six are loaded.
        b.onIncreaseProfitTouch();
        b.onDecreaseTimeTouch();
        b.onIncreaseOfflineProfitTouch();
        EXPECT_EQ(value(MainTile::PROFIT_LINE), "$ 4");
        EXPECT_EQ(value(MainTile::TIME_LINE), "2.25 sec");
        EXPECT_EQ(value(MainTile::OFFLINE_PROFIT_LINE), "10%");
        EXPECT_EQ(upgradesTile().getUpgradePointsField()->text(), "Upgrade points (UP): 3");
        EXPECT_EQ(item(0).getPercentString(), "+82.5%");
    };
    spendAndExpectFirstRound();

    tapOn(*panel->getCloseButton());
    ASSERT_FALSE(panel->visible());
    // The business really changes a second time, but the expected texts are the same as before: a
    // closed panel must keep its old values.
    spendAndExpectFirstRound();
    EXPECT_FALSE(upgradesTile().getBlinkTimer().running());

    // Both rounds now show. Profit is 2 * 1.85 * 1.825 = 6.75, shown as 7; time is 5 * 0.45 *
    // 0.475 = 1.069, shown as 1.07; the offline share is 5 + 5 + 5 = 15.
    open(b);  // opening again shows where the business stands now
    EXPECT_EQ(value(MainTile::PROFIT_LINE), "$ 7");
    EXPECT_EQ(value(MainTile::TIME_LINE), "1.07 sec");
    EXPECT_EQ(value(MainTile::OFFLINE_PROFIT_LINE), "15%");
    EXPECT_EQ(upgradesTile().getUpgradePointsField()->text(), "Upgrade points (UP): 0");
    EXPECT_EQ(item(0).getPercentString(), "+80%");
}

TEST_F(ControlPanel, OpeningAnotherBusinessShowsOnlyThatBusiness) {
    Business& a = business(GAMBURGERS);
    // The first business is given both managers so that its panel has extra lines and cards. Any
    // of them still attached after the switch would show up in the checks on the second business,
    // which has none.
    load(a, {{MANAGER, true}, {OFFLINE_MANAGER, true}, {OFFLINE_PERCENT, 5.0}});
    open(a);
    tapOn(*panel->getCloseButton());

    Business& b = business(ELECTRONICS);  // no story, no manager
    open(b);
    EXPECT_EQ(panel->getNameField()->text(), "Electronics");
    EXPECT_EQ(panel->getIcon()->texture(), b.getBitmapIcon()->texture());
    EXPECT_DOUBLE_EQ(panel->getIcon()->width(), 50);
    EXPECT_EQ(value(MainTile::PROFIT_LINE), "$ 2 260 000");
    EXPECT_FALSE(mainTile().isLineShown(MainTile::TIME_LINE));
    EXPECT_FALSE(mainTile().isLineShown(MainTile::OFFLINE_PROFIT_LINE));
    EXPECT_EQ(upgradesTile().getNoUpgradesField()->parent(), &upgradesTile());
    EXPECT_FALSE(managerTile().getCard()->isHired());
    EXPECT_EQ(managerTile().getCard()->getPriceField()->text(), "$ 465.12 B");
    EXPECT_EQ(offlineTile().getCard()->getNameField()->text(), "Random Manager");
    // Without a story the figures come first.
    expectStacked({Panel::MAIN_TILE, Panel::UPGRADES_TILE, Panel::MANAGER_TILE, Panel::OFFLINE_MANAGER_TILE});
    // Changes of the business shown before reach nothing.
    addMoney(1e9);
    // Upgrades the business that is no longer shown. If the panel were still following it, the
    // profit line would be rewritten with the wrong business's figure.
    a.onUpgradeTouch();
    EXPECT_EQ(value(MainTile::PROFIT_LINE), "$ 2 260 000");

    tapOn(*panel->getCloseButton());
    open(business(PIZZA));  // the pizzeria has an offline manager of its own
    EXPECT_EQ(offlineTile().getCard()->getNameField()->text(), AppStrings::freddyWorker.toString());
    EXPECT_EQ(offlineTile().getCard()->getPortrait(),
              business(PIZZA).getOfflineManagerRes()->getBitmapIcon());
}

TEST_F(ControlPanel, ScrollingOverACardHiresNobody) {
    Business& b = business(GAMBURGERS);
    // Enough for the manager's price of 100, so a hire could go through if the release counted as
    // a tap. The finger moves 40 units in two steps, which must turn the touch into a scroll.
    addMoney(150);
    open(b);
    const engine::Rect card = managerTile().getCard()->bounds(nullptr);
    const double x = card.x + card.width / 2, y = card.y + card.height / 2;
    h->down(x, y);
    h->move(x, y - 20);
    h->move(x, y - 40);
    h->up(x, y - 40);
    EXPECT_FALSE(b.isManagerUnlock());
    EXPECT_DOUBLE_EQ(money(), 150);
}

TEST_F(ControlPanel, TheBannerMovesTheBodyDownAndShortensTheColumn) {
    // Applied while the panel is closed. The body goes down by 50 and the column loses the same
    // 50, so its lower edge stays where it was. The check after opening makes sure the pop-in ends
    // at the moved position rather than at the original one.
    h->game().changeSizeForBanner();
    EXPECT_DOUBLE_EQ(panel->getBody()->y(), Panel::TOP + 50);
    EXPECT_DOUBLE_EQ(panel->getScroll()->viewportHeight(), Panel::SCROLL_HEIGHT - 50);
    open(business(GAMBURGERS));
    EXPECT_DOUBLE_EQ(panel->getBody()->bounds(nullptr).y, Panel::TOP + 50);
}

TEST_F(ControlPanel, ALanguageChangeRewritesTheOpenPanel) {
    Business& b = business(GAMBURGERS);
    load(b, {{MANAGER, true}});
    open(b);
    const double enStory = tile(Panel::DESCRIPTION_TILE).getHeight();
    // Setting the language does not by itself rewrite the texts; updateLang() does, so it has to
    // come second. The story takes a different height in Russian, and the tiles below must be
    // stacked again to fit.
    AppStrings::setLang(AppStrings::RU);
    h->game().getLangUpdater().updateLang();
    EXPECT_EQ(panel->getNameField()->text(), "Гамбургеры");
    EXPECT_EQ(panel->getLevelField()->text(), "Уровень 1");
    EXPECT_EQ(value(MainTile::TIME_LINE), "5 сек");
    EXPECT_EQ(managerTile().getTitle(), "Менеджер");
    EXPECT_EQ(offlineTile().getCard()->getTapToHireField()->text(), "Нажмите, чтобы нанять");
    EXPECT_EQ(item(0).getTitle(), "Прибыль");
    EXPECT_NE(tile(Panel::DESCRIPTION_TILE).getHeight(), enStory);
    expectStacked({Panel::DESCRIPTION_TILE, Panel::MAIN_TILE, Panel::UPGRADES_TILE, Panel::MANAGER_TILE,
                   Panel::OFFLINE_MANAGER_TILE});
}

TEST_F(ControlPanel, ScreenshotsOfTheOpenPanel) {
    // Written for a person to look at; the test only checks they were written.
    Business& b = business(GAMBURGERS);
    open(b);
    keepShot(*h, "controlpanel_fresh");
    load(b, {{MANAGER, true}, {OFFLINE_MANAGER, true}, {OFFLINE_PERCENT, 5.0}, {UPGRADE_POINTS, 2.0}});
    // Closed and opened again so that the panel is built from the state just loaded. The purchase
    // that follows uses one of the two points, so the picture shows one card already upgraded and
    // a point still left.
    panel->hide();
    open(b);
    b.onIncreaseProfitTouch();
    keepShot(*h, "controlpanel_managers");
    panel->getScroll()->setScrollY(panel->getScroll()->maxScrollY());
    h->frames(1);
    keepShot(*h, "controlpanel_scrolled");
    AppStrings::setLang(AppStrings::RU);
    h->game().getLangUpdater().updateLang();
    // The limit is asked for again because the new texts change the height of the column, and with
    // it how far it can scroll.
    panel->getScroll()->setScrollY(panel->getScroll()->maxScrollY());
    h->frames(1);
    keepShot(*h, "controlpanel_russian");
    // The last business has the longest prices and no story.
    panel->hide();
    open(business(8));
    panel->getScroll()->setScrollY(panel->getScroll()->maxScrollY());
    h->frames(1);
    keepShot(*h, "controlpanel_space_travels");
}
