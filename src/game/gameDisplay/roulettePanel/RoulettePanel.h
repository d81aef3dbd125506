#pragma once
#include <memory>
#include <string>

#include "game/gameDisplay/MiniGamePanel.h"
#include "game/gameDisplay/roulettePanel/RouletteGame.h"
#include "game/saveSystem/IObjectWithData.h"
#include "game/updateLangSystem/IObjectWithSeveralLangs.h"

namespace engine {
class ScrollContainer;
class Clock;
class Random;
class TimerScheduler;
class Tweener;
}  // namespace engine

namespace tallyhaven {

class MoneyCounter;
class RouletteGameView;
class ShowAnimator;
class StarsCounter;

// The roulette mini-game over the darkened business list: title bar, light body and the play
// view, covered until it is bought for 15 stars by the lock overlay. The panel owns the rules and
// keeps their unlock flag in its record.
class RoulettePanel : public MiniGamePanel, public IObjectWithSeveralLangs, public IObjectWithData {
  public:
    static inline const std::string DATA_KEY = "roulettePanelKey";
    static constexpr int rouletteUnlockStarCost = 15;
    static constexpr double BODY_WIDTH = 240;
    static constexpr double BODY_HEIGHT = 306;
    static constexpr double TOP = 90;
    static constexpr double LOCKED_BACKDROP_ALPHA = 223.0 / 255.0;
    static constexpr double BACKDROP_ALPHA = 163.0 / 255.0;
    static constexpr double LOCK_ALPHA = 200.0 / 255.0;

    // Everything given must outlive the panel.
    RoulettePanel(double gameWidth, ShowAnimator& showAnimator, MoneyCounter& moneyCounter,
                  StarsCounter& starsCounter, engine::Random& random, engine::Tweener& tweener,
                  const engine::Clock& clock, engine::TimerScheduler& timers);
    ~RoulettePanel() override;

    RouletteGame& getRouletteGame() { return rouletteGame; }

    void updateLang() override;

    std::unique_ptr<IData> getData() override;
    void setData(const IData* data) override;
    std::string getDataKey() const override { return DATA_KEY; }

    // A zoomed small screen's panel: as wide as the play view's two columns and only as high as
    // they are, centred across `gameWidth` (the zoomed game's). Taken once, for the rest of the run.
    static constexpr double WIDE_PADDING = 16;
    static constexpr double WIDE_VIEW_TOP = 8;
    static constexpr double WIDE_BODY_WIDTH = 2 * WIDE_PADDING + 480;
    void useWideLayout(double gameWidth);
    // The body's list in `room` units of height: all of it where it fits, scrolling where not.
    void fitBodyTo(double room);

    RouletteGameView& getGameView() const { return *gameView; }
    const std::shared_ptr<engine::ScrollContainer>& getScroll() const { return scroll; }

  private:
    void onBought() override;
    // Without the overlay the backdrop lightens.
    void onLockRemoved() override;

    RouletteGame rouletteGame;
    std::shared_ptr<RouletteGameView> gameView;
    std::shared_ptr<engine::ScrollContainer> scroll;
    std::shared_ptr<engine::Quad> body;
    double bodyHeight = BODY_HEIGHT;
};

}  // namespace tallyhaven
