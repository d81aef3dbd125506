// The roulette on a phone held sideways, where the game is zoomed: the whole play area shows at
// once beside the reels, and a round is played with taps on the real screen.
#include <gtest/gtest.h>

#include "MiniGames.h"
#include "engine/display/Image.h"
#include "engine/display/ScrollContainer.h"
#include "game/gameDisplay/BannerController.h"
#include "game/gameDisplay/TopPanelView.h"
#include "game/gameDisplay/animations/FlashAnimRepeated.h"
#include "game/gameDisplay/roulettePanel/rouletteGameView/PercentButtons.h"
#include "game/gameDisplay/roulettePanel/rouletteGameView/RouletteGameView.h"
#include "game/utils/LargeNumbers.h"
#include "game/utils/TextButton.h"

using namespace tallyhaven;
using tallyhaven::testing::GameHarness;
using tallyhaven::testing::getPastFirstStart;
using tallyhaven::testing::openRoulette;

TEST(PhoneRoulette, TheWholePlayAreaShowsWithoutScrollingAndARoundIsPlayedByTaps) {
    struct Case {
        engine::PixelSize phone;
        bool banner;
    } cases[] = {{{844, 390}, false}, {{844, 390}, true}, {{667, 375}, false}, {{667, 375}, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.phone.width) + "x" + std::to_string(c.phone.height) +
                     (c.banner ? " with the banner" : ""));
        GameHarness::Options o;
        o.device = c.phone;
        GameHarness h(o);
        getPastFirstStart(h);
        if (c.banner) {
            // A later run, where the banner is there from the start.
            h.tapOn(*h.game().getTopPanelView()->getSaveButton());
            h.restart(1000);
            h.frames(2);
            ASSERT_TRUE(h.game().getBannerController().visible());
        }
        auto& panel = openRoulette(h);
        h.frames(10);
        auto& view = panel.getGameView();
        ASSERT_TRUE(view.isWide());
        // Bid, play and the reels in sight together: nothing to scroll to.
        EXPECT_EQ(panel.getScroll()->maxScrollY(), 0);

        auto& money = h.game().getMoneyCounter();
        money.addMoney(1000 - money.getMoneyInfo());
        h.tapOn(*view.getPercentButtons().getButton(PercentButtons::NUM_BUTTONS - 1));
        EXPECT_EQ(view.getBid()->text(), "$ 1 000");
        h.tapOn(*view.getPlayButton());
        EXPECT_FALSE(view.getPlayButton()->getIsUnlock());
        h.runFor(6000);
        const auto& game = panel.getRouletteGame();
        EXPECT_EQ(view.getPrize()->text(), "$ " + LargeNumbers::getStringOfNumber(game.getPrize()));
        // The switch on the title bar, pulsing all over since the purchase, turns the description
        // into the payout table.
        ASSERT_NE(view.getSwitchFlash(), nullptr);
        const auto pulse = view.getSwitchFlash()->bounds(nullptr),
                   face = view.getSwitchButton()->bounds(nullptr);
        EXPECT_NEAR(pulse.height, face.height, 0.5);
        EXPECT_NEAR(pulse.width, face.width, 0.5);
        h.tapOn(*view.getSwitchButton());
        h.runFor(500);
        EXPECT_FALSE(view.isDescriptionShown());
        h.tapOn(*view.getUpdateButton());
        EXPECT_TRUE(view.getPlayButton()->getIsUnlock());
    }
}
