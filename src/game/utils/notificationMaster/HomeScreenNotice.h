#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "game/utils/notificationMaster/Notification.h"

namespace engine {
class TextField;
}

namespace tallyhaven {

// The card that tells a player in a browser which clears unvisited sites' storage that the home
// screen keeps the game, and where the save code is. Longer to read than a task's card, so it is
// wider, in the body type of a card rather than a caption's, and holds longer; like
// the other cards it slides in, lets every tap through to the game under it, dispatches COMPLETE when it
// begins to fade and takes itself off the layer after.
class HomeScreenNotice : public Notification {
  public:
    static constexpr double WIDTH = 340;
    static constexpr std::uint32_t CARD_COLOR = 0xF2F2F2;
    static constexpr std::uint32_t TITLE_COLOR = 0x3D3D3D;
    static constexpr std::uint32_t TEXT_COLOR = 0x6B6B6B;
    static constexpr double HIDDEN_Y = -100;
    static constexpr double SHOWN_Y = 5;
    static constexpr double SLIDE_TIME = 0.25;
    static constexpr double HOLD_TIME = 10;
    static constexpr double FADE_TIME = 0.4;

    // The texts are taken as they are now, in the current language.
    HomeScreenNotice(const std::string& title, const std::string& text);

    void show(engine::Tweener& tweener, const std::shared_ptr<engine::Sprite>& parentLayer,
              const engine::Rect& area) override;

    double getHeight() const { return height; }
    const std::shared_ptr<engine::TextField>& getTitleField() const { return tfTitle; }
    const std::shared_ptr<engine::TextField>& getTextField() const { return tfText; }

  private:
    double height = 0;
    std::shared_ptr<engine::TextField> tfTitle;
    std::shared_ptr<engine::TextField> tfText;
};

}  // namespace tallyhaven
