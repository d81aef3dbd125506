#pragma once
#include <string>

#include "game/gameDisplay/marketPanel/MarketItems/ActivateMarketItem.h"

namespace tallyhaven {

class BundleForMarketItems;

// Speed working: for 15 seconds the managed businesses fill their lines five times as fast, then 150
// seconds of waiting.
class SpeedMultiplierMarketItem : public ActivateMarketItem {
  public:
    static inline const std::string DATA_KEY = "speedMultiplierDataKey";
    static constexpr int STAR_COST = 20;
    static constexpr int ACTIVE_SECONDS = 15;
    static constexpr int WAITING_SECONDS = 150;

    SpeedMultiplierMarketItem(const BundleForMarketItems& bundle, double width, bool separator = false);

    void updateLang() override;

  protected:
    void onActivate() override;
    void onDeactivate() override;
};

}  // namespace tallyhaven
