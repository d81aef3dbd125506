/*
 * Hands the richer exchange's picture, title, price and bonus to the base's protected constructor;
 * the exchange itself works entirely as in ExchangerMarketItem.
 */
#include "game/gameDisplay/marketPanel/MarketItems/ExchangerPlusMarketItem.h"

#include "game/AppStrings.h"

namespace tallyhaven {

ExchangerPlusMarketItem::ExchangerPlusMarketItem(const BundleForMarketItems& bundle, double width,
                                                 bool separator)
    : ExchangerMarketItem(bundle, width, separator, "marketIconExchangePlus",
                          AppStrings::exchangeStarsWithProfit, STAR_COST, BONUS) {}

}  // namespace tallyhaven
