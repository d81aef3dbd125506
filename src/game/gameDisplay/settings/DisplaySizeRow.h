#pragma once
#include <array>
#include <memory>

#include "engine/core/Subscription.h"
#include "engine/display/Sprite.h"
#include "game/gameDisplay/PlayerOptions.h"
#include "game/updateLangSystem/IObjectWithSeveralLangs.h"

namespace engine {
class TextField;
}

namespace tallyhaven {

class TextButton;

// The display-size row of the settings card: a caption and three buttons, "Auto", "Normal" and
// "Large", of which the chosen one is lit. A tap sets the player's choice; the game screen makes
// the change (it is built for one size). The row draws a divider at its top edge.
class DisplaySizeRow : public engine::Sprite, public IObjectWithSeveralLangs {
  public:
    static constexpr double HEIGHT = 40;

    // `width` is the card's; the options must outlive the row.
    DisplaySizeRow(double width, PlayerOptions& options);
    ~DisplaySizeRow() override;

    void updateLang() override;

    // Auto, Normal, Large.
    const std::shared_ptr<TextButton>& getButton(PlayerOptions::DisplaySize size) const {
        return buttons[static_cast<std::size_t>(size)];
    }

  private:
    void showChoice();

    PlayerOptions& options;
    double width;
    std::shared_ptr<engine::TextField> tfCaption;
    std::array<std::shared_ptr<TextButton>, 3> buttons;
    std::array<engine::Subscription, 3> clickSubs;
    engine::Subscription choiceSub;
};

}  // namespace tallyhaven
