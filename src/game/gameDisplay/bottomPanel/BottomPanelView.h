#pragma once
#include <array>
#include <memory>
#include <vector>

#include "engine/core/Subscription.h"
#include "engine/core/Timer.h"
#include "engine/display/Sprite.h"

namespace engine {
class Image;
class Quad;
class Random;
class TextField;
class Tweener;
}  // namespace engine

namespace tallyhaven {

class FlashAnimRepeated;
class IPanelForBottomPanel;
class PointsCounter;

// The bar across the bottom of the game screen. Its five buttons decide what covers the business
// list: nothing (Businesses), the gold trading game, the roulette, the shop or the tasks. It is the
// only place that shows and hides those four panels, so at most one of them is open. Once a second
// it asks each panel whether it holds news and makes that panel's button pulse; and every time the
// player earns points, a "+N" rises over the Tasks button.
//
// The bar hangs from its own origin upwards: the game screen places it at the bottom edge.
class BottomPanelView : public engine::Sprite {
  public:
    static constexpr double HEIGHT = 47;
    static constexpr int NUM_BUTTONS = 5;
    enum ButtonIndex { BUSINESSES = 0, BUY_SELL, ROULETTE, MARKET, MISSIONS };
    static constexpr double SELECTED_ALPHA = 0.1;
    static constexpr double UNSELECTED_ALPHA = 0.01;
    // The Businesses button's back at start, before the first press.
    static constexpr double START_ALPHA = 0.15;
    static constexpr double NEWS_POLL_MS = 1000;
    static constexpr int NUM_POINTS_TEXTS = 7;
    static constexpr double POINTS_TEXT_WIDTH = 50;
    static constexpr double POINTS_TEXT_SIZE = 14;
    static constexpr double POINTS_TEXT_Y = 18;
    static constexpr double POINTS_SPREAD = 10;
    static constexpr double POINTS_RISE = 50;
    static constexpr double POINTS_TIME = 1;
    static constexpr double POINTS_END_ALPHA = 0.3;

    // A panel may be null while it is not built yet: its button then only moves the mark and plays
    // the click, and it never has news. The panels, the counter, the tweener, the timers and the
    // random source must outlive the bar.
    BottomPanelView(double gameWidth, IPanelForBottomPanel* buySellPanel, IPanelForBottomPanel* marketPanel,
                    IPanelForBottomPanel* missionsPanel, IPanelForBottomPanel* roulettePanel,
                    PointsCounter& pointsCounter, engine::Tweener& tweener, engine::TimerScheduler& timers,
                    engine::Random& random);
    ~BottomPanelView() override;

    // The panel now shown, or null.
    IPanelForBottomPanel* getCurPanel() const { return curPanel; }
    // As a press of the businesses button: the open panel closes.
    void showBusinesses() { onButtonTouch(BUSINESSES); }
    // In order: Businesses, Buy/sell, Roulette, Shop, Tasks.
    const std::array<std::shared_ptr<engine::Sprite>, NUM_BUTTONS>& getButtons() const { return aButtons; }
    // The back of a button, whose opacity marks the selected one.
    const std::shared_ptr<engine::Quad>& getBack(int index) const { return aBacks.at(index); }
    // The pulse of a panel's button (index 1 to 4).
    const FlashAnimRepeated& getFlash(int index) const { return *aFlashes.at(index - 1); }
    const std::vector<std::shared_ptr<engine::TextField>>& getPointsTexts() const { return aTfPoints; }
    double getMissionsCenterX() const { return bMissionsCenterX; }

  private:
    void buildBackground(double gameWidth);
    void onButtonTouch(int index);
    void checkNews();
    void onPointsChanged();

    engine::Tweener& tweener;
    engine::TimerScheduler& timers;
    engine::Random& random;
    PointsCounter& pointsCounter;
    // By button index; the Businesses slot is always null.
    std::array<IPanelForBottomPanel*, NUM_BUTTONS> aPanels{};
    IPanelForBottomPanel* curPanel = nullptr;
    int prevNumLightingButtons = 0;
    // The points text that started last, and when. Points earned at one moment (a tap and the task
    // it completes, one payment past several goals) rise one above the other, not on one spot.
    const engine::TextField* lastPointsText = nullptr;
    double lastPointsTime = 0;
    double bMissionsCenterX = 0;

    std::array<std::shared_ptr<engine::Sprite>, NUM_BUTTONS> aButtons;
    std::array<std::shared_ptr<engine::Quad>, NUM_BUTTONS> aBacks;
    std::array<std::shared_ptr<FlashAnimRepeated>, NUM_BUTTONS - 1> aFlashes;
    std::vector<std::shared_ptr<engine::TextField>> aTfPoints;

    engine::Timer timer;
    engine::Subscription timerSub, pointsSub;
    std::array<engine::Subscription, NUM_BUTTONS> touchSubs;
};

}  // namespace tallyhaven
