#pragma once
#include <algorithm>
#include <array>
#include <functional>

#include "game/GameDisplay.h"
#include "game/gameDisplay/MoneyCounter.h"
#include "game/gameDisplay/StarsCounter.h"
#include "game/gameDisplay/bottomPanel/BottomPanelView.h"
#include "game/gameDisplay/buySellPanel/BuySellPanel.h"
#include "game/gameDisplay/lockScreens/SimpleLockView.h"
#include "game/gameDisplay/roulettePanel/RoulettePanel.h"
#include "support/FirstStart.h"
#include "support/GameHarness.h"

namespace tallyhaven::testing {

// Presses a button of the bottom bar and waits for the panel's pop-in to end.
inline void pressBarButton(GameHarness& h, int button) {
    h.tapOn(*h.game().getBottomPanelView()->getButtons()[button]);
    h.frames(10);
}

// The two mini-games as a player meets them: opened from the bottom bar and bought with the stars
// they cost, unless asked not to.
inline RoulettePanel& openRoulette(GameHarness& h, bool buy = true) {
    auto& panel = *h.game().getRoulettePanel();
    pressBarButton(h, BottomPanelView::ROULETTE);
    if (buy && panel.getLockView()) {
        h.game().getStarsCounter().addStars(RoulettePanel::rouletteUnlockStarCost);
        h.tapOn(*panel.getLockView());
    }
    return panel;
}

inline BuySellPanel& openGold(GameHarness& h, bool buy = true) {
    auto& panel = *h.game().getBuySellPanel();
    pressBarButton(h, BottomPanelView::BUY_SELL);
    if (buy && panel.getLockView()) {
        h.game().getStarsCounter().addStars(BuySellPanel::starCostGold);
        h.tapOn(*panel.getLockView());
    }
    return panel;
}

// Whether five cards pay: two pairs or better.
inline bool pays(const std::array<int, 5>& cards) {
    std::array<int, 11> counts{};
    for (int c : cards) ++counts[c];
    std::sort(counts.begin(), counts.end(), std::greater<>());
    return counts[0] >= 3 || (counts[0] == 2 && counts[1] == 2);
}

}  // namespace tallyhaven::testing
