#pragma once
#include <deque>
#include <string>

#include "engine/core/EventDispatcher.h"
#include "engine/core/Subscription.h"
#include "engine/core/Timer.h"
#include "game/saveSystem/IObjectWithDataArray.h"

namespace engine {
class Random;
}

namespace tallyhaven {

class MoneyCounter;

// The rules of the gold trading game. The rate moves randomly once a second and never ends a step
// below its floor; it drifts down while the player holds nothing and up while the player holds
// gold. A purchase takes as many whole pieces as the balance buys; the gold is sold by the player
// or, 50 steps later, automatically. A skip runs the next eleven steps 80 ms apart.
class BuySellGame : public engine::EventDispatcher, public IObjectWithDataArray {
  public:
    static inline const std::string RATE_CHANGED = "rateChanged";
    static inline const std::string ITEMS_CHANGED = "itemsChanged";
    static inline const std::string ITEMS_SOLD = "itemsSold";
    static inline const std::string TIME_FOR_SELL_CHANGED = "timeForSellChanged";
    static inline const std::string ALL_CHANGED = "allChanged";

    static inline const std::string DATA_ARRAY_KEY = "buySellGameData";
    static constexpr double STEP_MS = 1000;
    static constexpr double SKIP_STEP_MS = 80;
    static constexpr double TIME_FOR_SELL = 50;
    static constexpr int SKIP_STEPS = 10;
    static constexpr std::size_t MAX_RATES = 17;

    // The rate starts at its floor, `startRate`, and the steps begin at once. Everything given must
    // outlive the game.
    BuySellGame(int unicNumber, MoneyCounter& moneyCounter, double startRate,
                engine::TimerScheduler& scheduler, engine::Random& random, double maxChange = 0.3);

    // Buys as much as the shown balance pays for; ignored while holding or when not even one piece
    // is affordable.
    void onBuyTouch();
    // Sells everything held at the current rate; ignored when nothing is held.
    void onSellTouch();
    // Runs the next eleven steps quickly; ignored during a skip run.
    void onSkipTouch();

    int getUnicNumber() const { return unicNumber; }
    double getCurRate() const { return curRate; }
    double getBuyRate() const { return buyRate; }
    double getNumItems() const { return numItems; }
    double getTimeForSell() const { return timeForSell; }
    // The latest rates, oldest first, at most 17.
    const std::deque<double>& getRates() const { return aRates; }
    double getMaxChange() const { return maxChange; }
    double getMinRate() const { return minRate; }
    double getSoldMultiplier() const { return soldMultiplier; }
    bool isSkipMode() const { return m_isSkipMode; }
    double getSpentMoney() const { return buyRate * numItems; }
    double getProfit() const { return (curRate - buyRate) * numItems; }
    // The gain of the gold held; meaningful only while holding.
    double getMultiplier() const { return curRate / buyRate; }

    // [curRate, numItems, buyRate].
    DataArray getDataArray() const override;
    void setDataArray(const DataArray* array) override;
    std::string getDataArrayKey() const override;

  private:
    void step();
    double holdingStep() const;

    int unicNumber;
    MoneyCounter& moneyCounter;
    engine::Random& random;
    engine::Timer timer;
    engine::Subscription timerSub;
    double numItems = 0;
    double maxChange;
    double minRate;
    double curRate;
    double buyRate = 0;
    bool m_isSkipMode = false;
    int numSkipRates = 0;
    double timeForSell = TIME_FOR_SELL;
    double soldMultiplier = 0;
    std::deque<double> aRates;
};

}  // namespace tallyhaven
