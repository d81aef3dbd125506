#pragma once

namespace engine {
class TimerScheduler;
}

namespace tallyhaven {

class BusinessesPanel;
class MoneyCounter;
class StarsCounter;

// What the shop's rows are given: references to objects the game screen owns, none of them owned
// here. The timers (with the wall clock they run on) drive the boosts' periods.
class BundleForMarketItems {
  public:
    BundleForMarketItems(MoneyCounter& money, StarsCounter& stars, BusinessesPanel& businesses,
                         engine::TimerScheduler& timerScheduler)
        : moneyCounter(money), starsCounter(stars), businessesPanel(businesses), timers(timerScheduler) {}

    MoneyCounter& moneyCounter;
    StarsCounter& starsCounter;
    BusinessesPanel& businessesPanel;
    engine::TimerScheduler& timers;
};

}  // namespace tallyhaven
