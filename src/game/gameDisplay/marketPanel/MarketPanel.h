#pragma once
#include <memory>
#include <string>
#include <vector>

#include "game/gameDisplay/bottomPanel/IPanelForBottomPanel.h"
#include "game/saveSystem/IObjectWithData.h"
#include "game/updateLangSystem/IObjectWithSeveralLangs.h"
#include "game/utils/ListPanel.h"

namespace tallyhaven {

class BundleForMarketItems;
class MarketItem;

// The shop: a dark veil over the game screen and, under an orange header with the shop's icon and
// title, a scrolling list of six rows: two star exchanges, the long tap and three timed boosts.
// The bottom bar opens and closes it and asks it for news (something that can be bought or
// activated now). The rows that keep something are saved as one array each in the panel's record.
class MarketPanel : public ListPanel,
                    public IPanelForBottomPanel,
                    public IObjectWithSeveralLangs,
                    public IObjectWithData {
  public:
    static inline const std::string DATA_KEY = "marketPanelData";
    static inline const std::string SAME_KEYS_ERROR =
        "MarketPanel: 2 or more market items have same dataArrayKey.";
    static constexpr std::uint32_t HEADER_COLOR = 0xF57200;

    // The bundle's objects must outlive the panel.
    MarketPanel(double gameWidth, ShowAnimator& showAnimator, const BundleForMarketItems& bundle);
    ~MarketPanel() override;

    bool hasNewAvailables() override;
    void show() override;
    void hide() override;
    void updateLang() override;

    // Throws std::logic_error(SAME_KEYS_ERROR) when two saving rows share a key.
    std::unique_ptr<IData> getData() override;
    void setData(const IData* data) override;
    std::string getDataKey() const override { return DATA_KEY; }

    // Appends a row under the others (the catalogue's rows are added by the constructor).
    void addMarketItem(const std::shared_ptr<MarketItem>& item);

    const std::vector<std::shared_ptr<MarketItem>>& getMarketItems() const { return aMarketItems; }

  private:
    void checkMarketItemsDataKeys() const;

    std::vector<std::shared_ptr<MarketItem>> aMarketItems;
};

}  // namespace tallyhaven
