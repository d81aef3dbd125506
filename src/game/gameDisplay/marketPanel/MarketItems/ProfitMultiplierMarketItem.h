#pragma once
#include <string>

#include "game/gameDisplay/marketPanel/MarketItems/ActivateMarketItem.h"

namespace tallyhaven {

class BundleForMarketItems;

// More profit: for 20 seconds every sum paid in is five times as large, then 170 seconds of waiting.
class ProfitMultiplierMarketItem : public ActivateMarketItem {
  public:
    static inline const std::string DATA_KEY = "profitMultiplierDataKey";
    static constexpr int STAR_COST = 15;
    static constexpr int ACTIVE_SECONDS = 20;
    static constexpr int WAITING_SECONDS = 170;

    ProfitMultiplierMarketItem(const BundleForMarketItems& bundle, double width, bool separator = false);

    void updateLang() override;

  protected:
    void onActivate() override;
    void onDeactivate() override;
};

}  // namespace tallyhaven
