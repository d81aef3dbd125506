#pragma once
#include <array>
#include <memory>
#include <string>

#include "engine/core/Subscription.h"
#include "engine/display/Sprite.h"

namespace tallyhaven {

class TextButton;

// The four bid buttons "10%", "25%", "50%" and "100%" in one row. A click remembers its percent
// and announces PERCENT_CLICKED.
class PercentButtons : public engine::Sprite {
  public:
    static inline const std::string PERCENT_CLICKED = "clickPercent";
    static constexpr int NUM_BUTTONS = 4;
    static constexpr std::array<int, NUM_BUTTONS> PERCENTS{10, 25, 50, 100};
    static constexpr double BUTTON_WIDTH = 37;
    static constexpr double BUTTON_HEIGHT = 22;
    static constexpr double GAP = 4;
    static constexpr std::uint32_t COLOR = 0x1F7FD1;
    static constexpr std::uint32_t LOCK_COLOR = 0x494949;

    PercentButtons();
    ~PercentButtons() override;

    // Each button that size, the row as before: for thumbs on a small screen.
    void setButtonSize(double width, double height);
    void lock();
    void unlock();
    int getLastClickedPercent() const { return lastClickedPercent; }
    const std::shared_ptr<TextButton>& getButton(int i) const { return aButtons.at(i); }

  private:
    int lastClickedPercent = 0;
    std::array<std::shared_ptr<TextButton>, NUM_BUTTONS> aButtons;
    std::array<engine::Subscription, NUM_BUTTONS> clickSubs;
};

}  // namespace tallyhaven
