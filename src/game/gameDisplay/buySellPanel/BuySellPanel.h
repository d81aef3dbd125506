#pragma once
#include <memory>
#include <string>

#include "game/gameDisplay/MiniGamePanel.h"
#include "game/gameDisplay/buySellPanel/BuySellGame.h"
#include "game/saveSystem/IObjectWithData.h"
#include "game/updateLangSystem/IObjectWithSeveralLangs.h"
#include "game/utils/TapFilter.h"

namespace engine {
class Random;
class ScrollContainer;
class TimerScheduler;
}  // namespace engine

namespace tallyhaven {

class BuySellGameView;
class MoneyCounter;
class ShowAnimator;
class SoundPlayer;
class StarsCounter;

// The gold trading mini-game over the darkened business list: title bar and, in a scroll
// container, the light body with the game's view, covered by the lock overlay until it is bought
// for 8 stars. The panel owns the game, whose rate moves from the start whether the panel is open,
// hidden or locked; the view follows it only while the panel is shown.
class BuySellPanel : public MiniGamePanel, public IObjectWithData, public IObjectWithSeveralLangs {
  public:
    static inline const std::string DATA_KEY = "buySellPanelData";
    static inline const std::string UNLOCK_KEY = "buySellGold_isUnlock";
    static constexpr int starCostGold = 8;
    static constexpr double START_RATE = 20;
    static constexpr double BODY_WIDTH = 240;
    static constexpr double BODY_HEIGHT = 247;
    static constexpr double SCROLL_HEIGHT = 320;
    static constexpr double TOP = 100;
    static constexpr double BACKDROP_ALPHA = 163.0 / 255.0;
    static constexpr double VIEW_MARGIN = 12;

    // Everything given must outlive the panel.
    BuySellPanel(SoundPlayer& soundPlayer, double gameWidth, ShowAnimator& showAnimator,
                 MoneyCounter& moneyCounter, StarsCounter& starsCounter, engine::TimerScheduler& timers,
                 engine::Random& random);
    ~BuySellPanel() override;

    BuySellGame& getBuySellGame() { return buySellGame; }

    void updateLang() override;

    std::unique_ptr<IData> getData() override;
    void setData(const IData* data) override;
    std::string getDataKey() const override { return DATA_KEY; }

    BuySellGameView& getGameView() const { return *gameView; }
    const std::shared_ptr<engine::ScrollContainer>& getScroll() const { return scroll; }

  private:
    bool isBuyTouch(const engine::TouchEvent& event) override;
    void onShown() override;
    void onHidden() override;

    BuySellGame buySellGame;
    // The overlay lies in a scroll container: a touch that travelled was a drag, not a purchase.
    TapFilter lockTap;
    std::shared_ptr<engine::ScrollContainer> scroll;
    std::shared_ptr<BuySellGameView> gameView;
};

}  // namespace tallyhaven
