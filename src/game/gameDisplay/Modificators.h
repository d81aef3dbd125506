#pragma once
#include <memory>
#include <string>

#include "engine/core/EventDispatcher.h"

namespace tallyhaven {

// The global multipliers that the shop's boosts switch on and off, and the long-tap permission.
// One instance for the whole process; not saved, so every run starts at 1, 1, 1 and long tap off.
class Modificators : public engine::EventDispatcher {
  public:
    static inline const std::string LONG_TAP_CHANGED = "longTapChanged";
    static inline const std::string CLICK_MULTIPLIER_CHANGED = "clickMultiplierChanged";
    static inline const std::string PROFIT_MULTIPLIER_CHANGED = "profitMultiplierChanged";
    static inline const std::string SPEED_MULTIPLIER_CHANGED = "speedMultiplierChanged";

    // Created on the first call.
    static Modificators& getInstance();
    // Drops the instance, so the next getInstance() makes a new one at the start values: a new
    // run of the game in the same process. Listeners of the old instance are never called again;
    // objects must not keep a reference to it across this call.
    static void resetInstance();

    // Each change stores the value as given and announces its event, even when nothing changed.
    void changeLongTap(bool on);
    bool isAvailableLongTap() const { return longTap; }
    void changeClickMultiplier(int value);
    int getClickMultiplier() const { return clickMultiplier; }
    void changeProfitMultiplier(int value);
    int getProfitMultiplier() const { return profitMultiplier; }
    void changeSpeedMultiplier(int value);
    int getSpeedMultiplier() const { return speedMultiplier; }

  private:
    Modificators() = default;
    static inline std::unique_ptr<Modificators> instance;

    bool longTap = false;
    int clickMultiplier = 1;
    int profitMultiplier = 1;
    int speedMultiplier = 1;
};

}  // namespace tallyhaven
