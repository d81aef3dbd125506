#pragma once
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Subscription.h"
#include "engine/display/Sprite.h"
#include "game/saveSystem/IObjectWithData.h"
#include "game/updateLangSystem/IObjectWithSeveralLangs.h"

namespace engine {
class Clock;
class Image;
class TextField;
}  // namespace engine

namespace tallyhaven {

class Business;
class BusinessesPanel;
class MoneyCounter;

// What the offline managers earned while the game was closed. Every save records the time; the
// next load works out, for each unlocked business with an offline manager, its share of profit
// since that save (24 hours at most), shows the summary over everything and pays the total when
// the player closes it.
class OfflineProfitPanel : public engine::Sprite, public IObjectWithData, public IObjectWithSeveralLangs {
  public:
    static inline const std::string DATA_KEY = "offlineProfitPanel";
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
    // The save time a record holds as setData takes it; nothing when it holds none it can use.
    static std::optional<double> readSaveTime(const IData* data);
    // The names, the away time and the amounts again, in the current language and notation.
    void updateLang() override;

    // How long the player was away, in whole units: "0 s", "59 s", "1 min", "3 h 12 min", "3 d 4 h".
    static std::string awayText(double ms);
    // The whole line of the summary: "Away for 3 h 12 min".
    static std::string awayLine(double ms);
    // The time since the save the game was loaded from, not capped.
    double getAway() const { return away; }
    const std::shared_ptr<engine::TextField>& getHeading() const { return tfHeading; }
    const std::shared_ptr<engine::TextField>& getAwayField() const { return tfAway; }
    // Shown only when the absence passed the cap.
    const std::shared_ptr<engine::TextField>& getCappedField() const { return tfCapped; }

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
    double away = 0;
    bool built = false;
    bool paid = false;
    std::vector<Row> aRows;
    std::shared_ptr<engine::Sprite> box;
    std::shared_ptr<engine::Image> bClose;
    std::shared_ptr<engine::TextField> tfHeading;
    std::shared_ptr<engine::TextField> tfAway;
    std::shared_ptr<engine::TextField> tfCapped;
    std::shared_ptr<engine::TextField> tfTotal;
    // A name and an amount field for each row, in the order of aRows.
    std::vector<std::pair<std::shared_ptr<engine::TextField>, std::shared_ptr<engine::TextField>>> rowFields;
    engine::Subscription closeSub;
};

}  // namespace tallyhaven
