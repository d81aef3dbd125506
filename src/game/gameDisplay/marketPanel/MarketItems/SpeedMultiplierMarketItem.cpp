/*
 * A shop row that sets the shared speed multiplier to BOOST while it is active and back to 1
 * afterwards, leaving the price, the timers and the moment of both hooks to ActivateMarketItem.
 */
#include "game/gameDisplay/marketPanel/MarketItems/SpeedMultiplierMarketItem.h"

#include "game/AppStrings.h"
#include "game/gameDisplay/Modificators.h"
#include "game/gameDisplay/marketPanel/BundleForMarketItems.h"

namespace tallyhaven {

SpeedMultiplierMarketItem::SpeedMultiplierMarketItem(const BundleForMarketItems& bundle, double width,
                                                     bool separator)
    : ActivateMarketItem(DATA_KEY, bundle.starsCounter, bundle.timers, ACTIVE_SECONDS, WAITING_SECONDS, width,
                         "marketIconSpeedWorking", AppStrings::speedMultiplierTitle,
                         AppStrings::speedMultiplierDescription, STAR_COST, separator) {}

void SpeedMultiplierMarketItem::updateLang() {
    ActivateMarketItem::updateLang();
    changeTitle(AppStrings::speedMultiplierTitle);
    // The description goes last: changing it announces SIZE_CHANGED, and by then the new title is
    // in place.
    changeDescription(AppStrings::speedMultiplierDescription);
}

void SpeedMultiplierMarketItem::onActivate() {
    Modificators::getInstance().changeSpeedMultiplier(BOOST);
}

void SpeedMultiplierMarketItem::onDeactivate() {
    Modificators::getInstance().changeSpeedMultiplier(1);
}

}  // namespace tallyhaven
