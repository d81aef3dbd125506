/*
 * Sets the shared click multiplier to BOOST when an activation starts and back to 1 when it ends;
 * buying, timing and saving stay in ActivateMarketItem.
 */
#include "game/gameDisplay/marketPanel/MarketItems/ClickMultiplierMarketItem.h"

#include "game/AppStrings.h"
#include "game/gameDisplay/Modificators.h"
#include "game/gameDisplay/marketPanel/BundleForMarketItems.h"

namespace tallyhaven {

ClickMultiplierMarketItem::ClickMultiplierMarketItem(const BundleForMarketItems& bundle, double width,
                                                     bool separator)
    : ActivateMarketItem(DATA_KEY, bundle.starsCounter, bundle.timers, ACTIVE_SECONDS, WAITING_SECONDS, width,
                         "marketIconPowerClick", AppStrings::clickMultiplierTitle,
                         AppStrings::clickMultiplierDescription, STAR_COST, separator) {}

// The title goes before the description, because only changeDescription lays the row out again.
void ClickMultiplierMarketItem::updateLang() {
    ActivateMarketItem::updateLang();
    changeTitle(AppStrings::clickMultiplierTitle);
    changeDescription(AppStrings::clickMultiplierDescription);
}

void ClickMultiplierMarketItem::onActivate() {
    Modificators::getInstance().changeClickMultiplier(BOOST);
}

// The multiplier is set outright, not divided back, so 1 is the plain value.
void ClickMultiplierMarketItem::onDeactivate() {
    Modificators::getInstance().changeClickMultiplier(1);
}

}  // namespace tallyhaven
