#pragma once
#include <string>

#include "engine/core/Subscription.h"
#include "game/gameDisplay/marketPanel/MarketItems/SimpleMarketItem.h"

namespace tallyhaven {

class BundleForMarketItems;
class StarsCounter;

// The one permanent improvement: once bought, holding a business row's Upgrade button buys level
// after level. Restored as bought, it switches long tap on as the game loads.
class LongTapMarketItem : public SimpleMarketItem {
  public:
    static constexpr int STAR_COST = 25;
    static inline const std::string DATA_KEY = "longTapMarketItem";

    LongTapMarketItem(const BundleForMarketItems& bundle, double width, bool separator = false);
    ~LongTapMarketItem() override;

    void onShow() override;
    void onHide() override;
    bool isAvailable() const override;
    void updateLang() override;
    std::string getDataArrayKey() const override { return DATA_KEY; }
    DataArray getDataArray() const override;
    void setDataArray(const DataArray* array) override;

    using SimpleMarketItem::isBought;

  protected:
    void onButtonTouch() override;

  private:
    void buy();

    StarsCounter& starsCounter;
};

}  // namespace tallyhaven
