#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Subscription.h"
#include "engine/display/Sprite.h"
#include "game/saveSystem/IObjectWithData.h"

namespace engine {
class Clock;
class Image;
}  // namespace engine

namespace tallyhaven {

class Business;
class BusinessesPanel;
class MoneyCounter;

// What the offline managers earned while the game was closed. Every save records the time; the
// next load works out, for each unlocked business with an offline manager, its share of profit
// since that save (24 hours at most), shows the summary over everything and pays the total when
// the player closes it.
class OfflineProfitPanel : public engine::Sprite, public IObjectWithData {
  public:
    static inline const std::string DATA_KEY = "offlineProfitPanel";
    static inline const std::string HEADING = "Офлайн прибыль";
    static constexpr double MAX_ELAPSED_MS = 24.0 * 60 * 60 * 1000;
    static constexpr double FILL_ALPHA = 160.0 / 255.0;

    // One business's share, as its row shows it.
    struct Row {
        const Business* business;
        double amount;
    };

    // The catalogue, the counter and the clock must outlive the panel.
    OfflineProfitPanel(double gameWidth, BusinessesPanel& businessesPanel, MoneyCounter& moneyCounter,
                       const engine::Clock& clock);
    ~OfflineProfitPanel() override;

    void show() { setVisible(true); }
    void hide() { setVisible(false); }
    // As the close button: pays the sum in and hides.
    void close() { onClose(); }

    std::unique_ptr<IData> getData() override;
    // Run once, while the game loads, after the businesses were loaded.
    void setData(const IData* data) override;
    std::string getDataKey() const override { return DATA_KEY; }

    double getLastSaveTime() const { return lastSaveTime; }
    double getSumOfflineProfit() const { return sumOfflineProfit; }
    // The absence that was paid for (or is waiting to be), in milliseconds.
    double getElapsed() const { return elapsed; }
    const std::vector<Row>& getRows() const { return aRows; }
    bool isPaid() const { return paid; }
    // Present once the summary was built.
    const std::shared_ptr<engine::Image>& getCloseButton() const { return bClose; }
    const std::shared_ptr<engine::Sprite>& getBox() const { return box; }

  private:
    static bool qualifies(const Business& business);
    void build();
    void onClose();

    double gameWidth;
    BusinessesPanel& businessesPanel;
    MoneyCounter& moneyCounter;
    const engine::Clock& clock;
    double lastSaveTime = 0;
    double sumOfflineProfit = 0;
    double elapsed = 0;
    bool built = false;
    bool paid = false;
    std::vector<Row> aRows;
    std::shared_ptr<engine::Sprite> box;
    std::shared_ptr<engine::Image> bClose;
    engine::Subscription closeSub;
};

}  // namespace tallyhaven
