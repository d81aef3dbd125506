#pragma once
#include <string>

#include "engine/core/Subscription.h"
#include "engine/core/Timer.h"
#include "game/gameDisplay/marketPanel/MarketItems/SimpleMarketItem.h"

namespace tallyhaven {

class StarsCounter;

// A timed boost: bought once with stars, then activated as often as the player likes. An
// activation runs for the active period (onActivate at its start, onDeactivate at its end), and a
// waiting period follows before the next one. The states:
//   Not bought -> (tap, stars paid) -> Ready -> (tap) -> Active -> (period) -> Waiting -> (period)
//   -> Ready.
// Once bought, the cost line shows the status: "ready!", the seconds left of the active period,
// or the waiting time left. The waiting period runs on the wall clock, also across a restart.
class ActivateMarketItem : public SimpleMarketItem {
  public:
    static inline const std::string READY = "ready!";
    static constexpr double SEC_TIMER_MS = 1000;
    // What a boost sets its multiplier to while it is active.
    static constexpr int BOOST = 5;

    ActivateMarketItem(const std::string& dataKey, StarsCounter& starsCounter, engine::TimerScheduler& timers,
                       int activeSeconds, int waitingSeconds, double width, const std::string& icon,
                       const std::string& title, const std::string& description, int price,
                       bool separator = false);
    ~ActivateMarketItem() override;

    void onShow() override;
    void onHide() override;
    bool isAvailable() const override;
    void updateLang() override;
    std::string getDataArrayKey() const override { return unicDataKey; }
    // [bought, waiting, start time of the current period].
    DataArray getDataArray() const override;
    void setDataArray(const DataArray* array) override;

    bool isBought() const override { return m_isBought; }
    bool getIsReady() const { return isReady; }
    bool getIsActivate() const { return isActivate; }
    bool getIsReload() const { return isReload; }
    double getStartTime() const { return startTime; }
    const engine::Timer& getTimer() const { return timer; }

  protected:
    void setBought() override;
    void onButtonTouch() override;
    virtual void onActivate() {}
    virtual void onDeactivate() {}

  private:
    void onTimer();
    void onSecTimer();
    void refreshStatus();
    // The seconds left of a period that began at startTime, rounded, halves up.
    int secondsLeft(int periodSeconds) const;

    std::string unicDataKey;
    StarsCounter& starsCounter;
    engine::TimerScheduler& timers;
    int workTimeInSec;
    int reloadTimeInSec;
    bool m_isBought = false;
    bool isReady = false;
    bool isActivate = false;
    bool isReload = false;
    double startTime;
    engine::Timer timer;
    engine::Timer secTimer;
    engine::Subscription timerSub, secTimerSub;
};

}  // namespace tallyhaven
