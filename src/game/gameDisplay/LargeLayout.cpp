#include "game/gameDisplay/LargeLayout.h"

#include <algorithm>

#include "engine/display/Quad.h"
#include "engine/display/ScrollContainer.h"
#include "engine/display/Sprite.h"
#include "game/GameDisplay.h"
#include "game/gameDisplay/OfflineProfitPanel.h"
#include "game/gameDisplay/TopPanelView.h"
#include "game/gameDisplay/bottomPanel/BottomPanelView.h"
#include "game/gameDisplay/businessPanel/controlPanel/BusinessControlPanelView.h"
#include "game/gameDisplay/buySellPanel/BuySellPanel.h"
#include "game/gameDisplay/marketPanel/MarketPanel.h"
#include "game/gameDisplay/missionsPanel/MissionsPanel.h"
#include "game/gameDisplay/roulettePanel/RoulettePanel.h"
#include "game/gameDisplay/settings/Settings.h"

namespace tallyhaven {

namespace {

// A column whose list scrolls: its top at `top`, the list down to `bottom`.
void fitColumn(engine::DisplayObject& column, engine::ScrollContainer& list, double top, double bottom) {
    column.setY(top);
    list.setHeight(std::max(0.0, bottom - top - list.y()));
}

// A card with no list: centred in the height, scaled down only where it does not fit.
void centreCard(engine::DisplayObject& card, double top, double bottom) {
    card.setScale(1);
    const double room = bottom - top;
    const double height = card.height();
    if (height > room && height > 0) card.setScale(room / height);
    // What reaches above the card's origin (a close button on its corner) counts in.
    const double above = card.y() - card.bounds(card.parent()).y;
    card.setY(top + (room - card.height()) / 2 + above);
}

}  // namespace

void LargeLayout::fit(GameDisplay& game, double bannerHeight) {
    const double barTop = bannerHeight;
    const double top = barTop + TopPanelView::HEIGHT;
    const double bottom = game.getGameHeight() - BottomPanelView::HEIGHT;
    game.getTopPanelView()->setY(barTop);
    game.getLayoutForNotifications()->setY(bannerHeight);

    auto& list = *game.getScroll();
    list.setY(top);
    // Half a unit more, as the normal list has, so the last row's edge is never cut.
    list.setHeight(bottom - top + 0.5);

    auto& control = game.getBusinessControlPanel();
    fitColumn(*control.getBody(), *control.getScroll(), top + MARGIN, bottom - MARGIN);
    for (ListPanel* panel : {static_cast<ListPanel*>(game.getMarketPanel().get()),
                             static_cast<ListPanel*>(game.getMissionsPanel().get())}) {
        fitColumn(*panel->getLayout(), *panel->getScroll(), top + MARGIN, bottom - MARGIN);
        // Room under the last row for its button's whole touch area.
        panel->getBottomSpace()->setSize(ListPanel::WIDTH, LIST_BOTTOM_SPACE);
    }
    auto& gold = *game.getBuySellPanel();
    fitColumn(*gold.getLayout(), *gold.getScroll(), top + MARGIN, bottom - MARGIN);
    auto& roulette = *game.getRoulettePanel();
    roulette.useWideLayout(game.getGameWidth());
    fitColumn(*roulette.getLayout(), *roulette.getScroll(), top + MARGIN, bottom - MARGIN);
    roulette.fitBodyTo(roulette.getScroll()->viewportHeight());

    // Cards over the whole game: the bars under them are dimmed with the rest.
    const double cardRoom = game.getGameHeight() - MARGIN - barTop - MARGIN;
    game.getSettings()->fitHeight(cardRoom);
    centreCard(*game.getSettings()->getLayout(), barTop + MARGIN, game.getGameHeight() - MARGIN);
    if (const auto& offline = game.getOfflinePanel(); offline && offline->getBox())
        centreCard(*offline->getBox(), barTop + MARGIN, game.getGameHeight() - MARGIN);
}

}  // namespace tallyhaven
