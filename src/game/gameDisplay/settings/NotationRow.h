#pragma once
#include <memory>

#include "engine/core/Subscription.h"
#include "engine/display/Sprite.h"

namespace engine {
class TextField;
}  // namespace engine

namespace tallyhaven {

class PlayerOptions;
class TextButton;

// The settings row of the number notation: its caption on the left and, on the right, a button
// that shows a large amount as it is now written ("15 T", "1.5e13" or "15e12") and steps on to
// the next notation at each tap. The game writes every amount again when the notation changes,
// and this row with them (updateLang).
class NotationRow : public engine::Sprite {
  public:
    static constexpr double HEIGHT = 22;
    static constexpr double BUTTON_WIDTH = 84;
    // The amount the button writes: one that reads differently in each notation.
    static constexpr double SAMPLE = 1.5e13;

    // The options must outlive the row.
    NotationRow(double width, double captionSize, std::uint32_t captionColor, PlayerOptions& options);
    ~NotationRow() override;

    void updateLang();

    const std::shared_ptr<TextButton>& getButton() const { return button; }
    const std::shared_ptr<engine::TextField>& getCaption() const { return caption; }

  private:
    PlayerOptions& options;
    std::shared_ptr<engine::TextField> caption;
    std::shared_ptr<TextButton> button;
    engine::Subscription clickSub;
};

}  // namespace tallyhaven
