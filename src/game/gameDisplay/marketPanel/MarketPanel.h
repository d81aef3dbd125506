#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Subscription.h"
#include "engine/display/Sprite.h"
#include "game/gameDisplay/bottomPanel/IPanelForBottomPanel.h"
#include "game/saveSystem/IObjectWithData.h"
#include "game/updateLangSystem/IObjectWithSeveralLangs.h"

namespace engine {
class Image;
class Quad;
class ScrollContainer;
class TextField;
}  // namespace engine

namespace tallyhaven {

class BundleForMarketItems;
class MarketItem;

// The shop: a dark veil over the game screen and, under an orange header with the shop's icon and
// title, a scrolling list of six rows: two star exchanges, the long tap and three timed boosts.
// The bottom bar opens and closes it and asks it for news (something that can be bought or
// activated now). The rows that keep something are saved as one array each in the panel's record.
class MarketPanel : public engine::Sprite,
                    public IPanelForBottomPanel,
                    public IObjectWithSeveralLangs,
                    public IObjectWithData {
  public:
    static inline const std::string DATA_KEY = "marketPanelData";
    static inline const std::string SAME_KEYS_ERROR = "MarketPanel: 2 or more market items have same dataArrayKey.";
    static constexpr double WIDTH = 260;
    static constexpr double TOP = 71;
    static constexpr double HEADER_HEIGHT = 65;
    static constexpr double LIST_HEIGHT = 358;
    static constexpr double BOTTOM_SPACE = 16;
    static constexpr double BACKDROP_ALPHA = 163.0 / 255;
    static constexpr std::uint32_t HEADER_COLOR = 0xF57200;
    static constexpr std::uint32_t LIST_COLOR = 0xEAEAEA;
    // The pop-in grows about this point of the content column.
    static constexpr double SHOW_CENTRE_Y = 130;
    // What the banner takes at the top.
    static constexpr double BANNER_SHIFT = 45;

    // The bundle's objects must outlive the panel.
    MarketPanel(double gameWidth, const BundleForMarketItems& bundle);
    ~MarketPanel() override;

    bool hasNewAvailables() override;
    void show() override;
    void hide() override;
    void updateLang() override;

    // Throws std::logic_error(SAME_KEYS_ERROR) when two saving rows share a key.
    std::unique_ptr<IData> getData() override;
    void setData(const IData* data) override;
    std::string getDataKey() const override { return DATA_KEY; }

    // The banner took room at the top: the column moves down and the list gets shorter.
    void onGameDisplaySizeChanged();

    // Appends a row under the others (the catalogue's rows are added by the constructor).
    void addMarketItem(const std::shared_ptr<MarketItem>& item);

    const std::vector<std::shared_ptr<MarketItem>>& getMarketItems() const { return aMarketItems; }
    const std::shared_ptr<engine::Sprite>& getLayout() const { return layout; }
    const std::shared_ptr<engine::ScrollContainer>& getScroll() const { return scroll; }
    const std::shared_ptr<engine::Quad>& getBacking() const { return backing; }
    const std::shared_ptr<engine::Quad>& getBottomSpace() const { return bottomSpace; }
    const std::shared_ptr<engine::TextField>& getTitle() const { return tfTitle; }

  private:
    void buildHeader();
    void changeItemsPositions();
    void checkMarketItemsDataKeys() const;

    std::shared_ptr<engine::Quad> veil;
    std::shared_ptr<engine::Sprite> layout;
    std::shared_ptr<engine::Sprite> header;
    std::shared_ptr<engine::TextField> tfTitle;
    std::shared_ptr<engine::ScrollContainer> scroll;
    std::shared_ptr<engine::Quad> backing;
    std::shared_ptr<engine::Quad> bottomSpace;
    std::vector<std::shared_ptr<MarketItem>> aMarketItems;
    std::vector<engine::Subscription> sizeSubs;
};

}  // namespace tallyhaven
