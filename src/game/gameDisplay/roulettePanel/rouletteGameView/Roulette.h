#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Subscription.h"
#include "engine/display/Sprite.h"

namespace engine {
class Clock;
class TimerScheduler;
class Tweener;
}  // namespace engine

namespace tallyhaven {

class RouletteItem;

// The five reels side by side behind the metal frame, slots 0 to 4 from the left. A spin sends
// reel i to its card for at least 1 + i seconds, so they stop from left to right; the roulette
// announces SWITCH_COMPLETED once, when the last of them has stopped.
class Roulette : public engine::Sprite {
  public:
    static inline const std::string SWITCH_COMPLETED = "completeSwitch";
    static constexpr int NUM_REELS = 5;
    // Where the frame's windows are: x = REEL_X + REEL_STEP * i, y = REEL_Y.
    static constexpr double REEL_X = 7;
    static constexpr double REEL_STEP = 38;
    static constexpr double REEL_Y = 7;

    Roulette(engine::Tweener& tweener, const engine::Clock& clock, engine::TimerScheduler& timers);
    ~Roulette() override;

    void switchToCards(const std::array<int, NUM_REELS>& cards);
    void startFlashCards(const std::vector<int>& slots);
    bool isComplete() const;
    RouletteItem& getItem(int slot) const { return *aItems.at(slot); }

  private:
    void onItemComplete();

    std::array<std::shared_ptr<RouletteItem>, NUM_REELS> aItems;
    std::array<engine::Subscription, NUM_REELS> itemSubs;
};

}  // namespace tallyhaven
