#pragma once

#include "game/gameDisplay/marketPanel/MarketItems/ExchangerMarketItem.h"

namespace tallyhaven {

// The richer exchange: 8 stars, each worth 48 seconds of income instead of 40 (+20 %).
class ExchangerPlusMarketItem : public ExchangerMarketItem {
  public:
    static constexpr int STAR_COST = 8;
    static constexpr double BONUS = 1.2;

    ExchangerPlusMarketItem(const BundleForMarketItems& bundle, double width, bool separator = false);
};

}  // namespace tallyhaven
