#pragma once
#include <array>
#include <memory>
#include <string>

#include "engine/display/Sprite.h"

namespace engine {
class Clock;
class Image;
class TimerScheduler;
class Tweener;
}  // namespace engine

namespace tallyhaven {

class FlashAnimRepeated;

// One reel of the roulette: a window one card high in which cards 1 to 10 pass from the top down.
// A spin steps one card every 0.05 s, the strip stretched tenfold as a motion blur, and stops on
// its target card at the first step that begins after its stop time (the wall clock's). Each reel
// owns its ten card pictures and only moves them.
class RouletteItem : public engine::Sprite {
  public:
    static inline const std::string SWITCH_COMPLETED = "completeSwitch";
    static constexpr double CARD_WIDTH = 34;
    static constexpr double CARD_HEIGHT = 46;
    static constexpr double STEP_TIME = 0.05;
    static constexpr double BLUR_STRETCH = 10;
    static constexpr int NUM_CARDS = 10;

    // The tweener, the clock and the timers must outlive the reel.
    RouletteItem(engine::Tweener& tweener, const engine::Clock& clock, engine::TimerScheduler& timers);
    ~RouletteItem() override;

    // Spins to the card for at least `seconds`, then announces SWITCH_COMPLETED. With 0 the card
    // shows at once, with no steps and no announcement.
    void switchToCard(int card, double seconds = 0);
    // The flash over a paying reel: pulses for 1.2 s; the next spin stops it.
    void startFlashing();
    bool isComplete() const { return m_isComplete; }
    int getCurCardNum() const { return curCardNum; }
    bool isStretched() const;
    const std::shared_ptr<FlashAnimRepeated>& getFlash() const { return flash; }

  private:
    void startStep();
    void endStep(bool last);
    void showCard(int card);
    static int nextCard(int card) { return card % NUM_CARDS + 1; }

    engine::Tweener& tweener;
    const engine::Clock& clock;
    int curCardNum = NUM_CARDS;
    int targetNumOfCard = NUM_CARDS;
    double targetTimeInMilisecs = 0;
    bool m_isComplete = true;
    // The window clips `stretch`, which scales the strip about the window's middle; the strip
    // holds the shown card and, during a step, the incoming one above it.
    std::shared_ptr<engine::Sprite> window;
    std::shared_ptr<engine::Sprite> stretch;
    std::shared_ptr<engine::Sprite> strip;
    std::array<std::shared_ptr<engine::Image>, NUM_CARDS> aCards;
    std::shared_ptr<FlashAnimRepeated> flash;
};

}  // namespace tallyhaven
