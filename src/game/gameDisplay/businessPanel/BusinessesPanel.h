#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Subscription.h"
#include "engine/display/Sprite.h"
#include "game/saveSystem/IObjectWithData.h"
#include "game/updateLangSystem/IObjectWithSeveralLangs.h"

namespace engine {
class Clock;
class Runtime;
class TimerScheduler;
}  // namespace engine

namespace tallyhaven {

class Business;
class BusinessControlPanelView;
class BusinessView;
class MoneyCounter;
class PlayerOptions;
class PointsCounter;
class StarsCounter;
class TutorialMaster;

// The business column of the main screen and the owner of the nine businesses of the game. It makes
// them from the start table of the catalogue, starts them, saves and loads them as one record, sums
// their income per second and announces every unlock. Given the runtime, it also builds the nine
// rows, stacked top to bottom without gaps.
class BusinessesPanel : public engine::Sprite, public IObjectWithSeveralLangs, public IObjectWithData {
  public:
    static inline const std::string GAMBURGERS = "gamburgers";
    static inline const std::string PIZZA = "pizza";
    static inline const std::string GAME_STUDIO = "gameStudio";
    static inline const std::string ELECTRONICS = "electronics";
    static inline const std::string CASINO = "casino";
    static inline const std::string AIRLINE = "airline";
    static inline const std::string CARS = "cars";
    static inline const std::string OIL_COMPANY = "oilCompany";
    static inline const std::string SPACE_TRAVELS = "spaceTravels";

    static inline const std::string NEW_BUSINESS_UNLOCKED = "newBusinessUnlocked";
    static inline const std::string DATA_KEY = "businessPanelData";
    static inline const std::string START_DATA_MISMATCH = "Не совпадает число стартовых данных.";

    // Everything given must outlive the panel. The control panel and the tutorial master are for
    // the rows and may be null where no rows are shown; the clock and the scheduler drive the
    // managers and the speed bars. The rows are built only with a runtime, whose stage, tweener
    // and random numbers they use; the catalogue's rules need none.
    BusinessesPanel(MoneyCounter& moneyCounter, StarsCounter& starsCounter,
                    BusinessControlPanelView* businessControlPanel, TutorialMaster* tutorialMaster,
                    PointsCounter& pointsCounter, const engine::Clock& clock,
                    engine::TimerScheduler& scheduler, engine::Runtime* runtime = nullptr);
    ~BusinessesPanel() override;

    // The nine businesses, in catalogue order.
    const std::vector<std::unique_ptr<Business>>& getBusinesses() const { return aBusinesses; }
    // The rows, in the same order (none without a runtime).
    const std::vector<std::shared_ptr<BusinessView>>& getBusinessesView() const { return aBusinessesView; }
    // Once, after loading: the managers hired in a saved game go back to work, then the rows start.
    void start();
    // Every row buys the player's buy amount from now on (see BusinessView::followBuyAmount).
    void followBuyAmount(PlayerOptions& options, MoneyCounter& money);
    // Money per second of every business with a manager, with the global multipliers.
    double getAllProfit() const;
    // Sets every text of the column again in the current language.
    void updateLang() override;

    std::unique_ptr<IData> getData() override;
    // A business whose array is missing or damaged stays at its start values; the others load.
    void setData(const IData* data) override;
    std::string getDataKey() const override { return DATA_KEY; }

  private:
    std::vector<std::unique_ptr<Business>> aBusinesses;
    std::vector<std::shared_ptr<BusinessView>> aBusinessesView;
    std::vector<engine::Subscription> unlockSubs;
    BusinessControlPanelView* businessControlPanel;
    TutorialMaster* tutorialMaster;
};

}  // namespace tallyhaven
