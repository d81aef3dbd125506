#pragma once
#include <string>

#include "game/gameDisplay/marketPanel/MarketItems/ActivateMarketItem.h"

namespace tallyhaven {

class BundleForMarketItems;

// Power click: for 10 seconds every tap on a business counts five times, then 120 seconds of waiting.
class ClickMultiplierMarketItem : public ActivateMarketItem {
  public:
    static inline const std::string DATA_KEY = "clickMultiplierDataKey";
    static constexpr int STAR_COST = 12;
    static constexpr int ACTIVE_SECONDS = 10;
    static constexpr int WAITING_SECONDS = 120;

    ClickMultiplierMarketItem(const BundleForMarketItems& bundle, double width, bool separator = false);

    void updateLang() override;

  protected:
    void onActivate() override;
    void onDeactivate() override;
};

}  // namespace tallyhaven
