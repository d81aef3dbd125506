/*
 * Sets the shared profit multiplier to BOOST for the active period and back to 1 after it; the
 * states, timers and saved record are those of ActivateMarketItem.
 */
#include "game/gameDisplay/marketPanel/MarketItems/ProfitMultiplierMarketItem.h"

#include "game/AppStrings.h"
#include "game/gameDisplay/Modificators.h"
#include "game/gameDisplay/marketPanel/BundleForMarketItems.h"

namespace tallyhaven {

ProfitMultiplierMarketItem::ProfitMultiplierMarketItem(const BundleForMarketItems& bundle, double width,
                                                       bool separator)
    : ActivateMarketItem(DATA_KEY, bundle.starsCounter, bundle.timers, ACTIVE_SECONDS, WAITING_SECONDS, width,
                         "marketIconMoreProfit", AppStrings::profitMultiplierTitle,
                         AppStrings::profitMultiplierDescription, STAR_COST, separator) {}

// changeDescription comes last because it measures the new title and moves everything below it.
void ProfitMultiplierMarketItem::updateLang() {
    ActivateMarketItem::updateLang();
    changeTitle(AppStrings::profitMultiplierTitle);
    changeDescription(AppStrings::profitMultiplierDescription);
}

void ProfitMultiplierMarketItem::onActivate() {
    Modificators::getInstance().changeProfitMultiplier(BOOST);
}

// The exchange rows divide by this multiplier, so its resting value has to be 1 and not 0.
void ProfitMultiplierMarketItem::onDeactivate() {
    Modificators::getInstance().changeProfitMultiplier(1);
}

}  // namespace tallyhaven
