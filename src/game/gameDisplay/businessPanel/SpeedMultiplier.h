#pragma once
#include <string>

#include "engine/core/EventDispatcher.h"
#include "engine/core/Timer.h"

namespace tallyhaven {

// A business's bar of speed points: taps fill it while a manager is hired, it drains by itself,
// and its level gives a multiplier of 1 to 5 on the business's filling. Not saved.
class SpeedMultiplier : public engine::EventDispatcher {
  public:
    static inline const std::string SPEED_POINTS_CHANGED = "speedPointsChanged";
    static inline const std::string MULTIPLIER_CHANGED = "multiplierChanged";

    // A full bar of `maxSpeedPoints` drains in 35 seconds until changeDecreaseTime says otherwise.
    explicit SpeedMultiplier(engine::TimerScheduler& scheduler, double maxSpeedPoints = 100);

    // Starts draining; a second call changes nothing.
    void start();
    void onClick();
    // A full bar then drains in that many seconds. Ignored unless the time is positive.
    void changeDecreaseTime(double seconds);

    int getMultiplier() const { return multiplier; }
    double getPercent() const { return curSpeedPoints / maxSpeedPoints * 100; }
    double getSpeedPoints() const { return curSpeedPoints; }
    double getDecreasePointsInSec() const { return decreasePointsInSec; }

  private:
    void addSpeedPoints(double amount);
    void onTimer();

    int maxMultiplier = 5;
    double maxSpeedPoints;
    double curSpeedPoints = 0;
    double speedPointsForClick = 3;
    int multiplier = 1;
    int prevMultiplier = 1;
    double decreasePointsInSec;
    double timeForTimerInSec = 0.1;
    engine::Timer timer;
    engine::Subscription timerSub;
};

}  // namespace tallyhaven
