#pragma once
#include <memory>
#include <string>

#include "engine/core/Subscription.h"
#include "engine/display/Sprite.h"
#include "game/updateLangSystem/IObjectWithSeveralLangs.h"

namespace engine {
class TextField;
}  // namespace engine

namespace tallyhaven {

class PlayerOptions;
class TextButton;

// The buy amount beside the business list: one button that reads "Buy" over the amount and, at each
// tap, steps the player's choice on through x1, x10, x100 and Max. It keeps no state of its own:
// it shows what the options hold and follows their changes.
class BuyAmountSwitch : public engine::Sprite, public IObjectWithSeveralLangs {
  public:
    static constexpr double WIDTH = 64;
    static constexpr double HEIGHT = 44;
    static constexpr std::uint32_t FACE_COLOR = 0xF2A007;
    static constexpr std::uint32_t PRESSED_BRIGHTNESS_COLOR = 0xC27F00;

    // The options must outlive the switch.
    explicit BuyAmountSwitch(PlayerOptions& options);
    ~BuyAmountSwitch() override;

    void updateLang() override;

    // "x1", "x10", "x100" or "Max" in the current language.
    static std::string amountText(int amount);
    const std::shared_ptr<TextButton>& getButton() const { return button; }
    const std::shared_ptr<engine::TextField>& getCaption() const { return caption; }

  private:
    void redraw();

    PlayerOptions& options;
    std::shared_ptr<TextButton> button;
    std::shared_ptr<engine::TextField> caption;
    engine::Subscription clickSub, amountSub;
};

}  // namespace tallyhaven
