#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "game/utils/notificationMaster/Notification.h"

namespace engine {
class DisplayObject;
class TextField;
}  // namespace engine

namespace tallyhaven {

// A light grey card with an icon, a title and a line of text. Shown, it slides down into view at
// the top of the area (0.25 s), stays, and 2.75 s after it began dispatches COMPLETE and fades out
// over 0.4 s, after which it takes itself off the layer. A card is shown once.
class SimpleNotification : public Notification {
  public:
    static constexpr double WIDTH = 200;
    static constexpr double HEIGHT = 37;
    static constexpr std::uint32_t CARD_COLOR = 0xF2F2F2;
    static constexpr std::uint32_t TITLE_COLOR = 0x3D3D3D;
    static constexpr std::uint32_t TEXT_COLOR = 0x8E8E8E;
    // Above the area's top edge, out of sight, and where the card settles.
    static constexpr double HIDDEN_Y = -47;
    static constexpr double SHOWN_Y = 5;
    static constexpr double SLIDE_TIME = 0.25;
    static constexpr double HOLD_TIME = 2.5;
    static constexpr double FADE_TIME = 0.4;

    // The texts are taken as they are now (in the current language) and never change. With no icon
    // the card draws its own.
    SimpleNotification(std::shared_ptr<engine::DisplayObject> icon, const std::string& title,
                       const std::string& text);

    void show(engine::Tweener& tweener, const std::shared_ptr<engine::Sprite>& parentLayer,
              const engine::Rect& area) override;

    const std::shared_ptr<engine::DisplayObject>& getIcon() const { return icon; }
    const std::shared_ptr<engine::TextField>& getTitleField() const { return tfTitle; }
    const std::shared_ptr<engine::TextField>& getTextField() const { return tfText; }

  private:
    static std::shared_ptr<engine::DisplayObject> makeDefaultIcon();

    std::shared_ptr<engine::DisplayObject> icon;
    std::shared_ptr<engine::TextField> tfTitle;
    std::shared_ptr<engine::TextField> tfText;
};

}  // namespace tallyhaven
