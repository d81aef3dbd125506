#pragma once
#include <memory>
#include <string>

#include "engine/core/Subscription.h"
#include "game/utils/tutorialMaster/Tutorial.h"

namespace engine {
class Image;
class Quad;
class TextField;
}  // namespace engine

namespace tallyhaven {

// A text in a light grey box with a close button peeking out below its lower right corner. Shown
// centred near the top of the overlay; closes when the close button is released.
class SimpleTutorial : public Tutorial {
  public:
    static constexpr double TOP = 120;
    static constexpr std::uint32_t BOX_COLOR = 0xE4E4E4;

    explicit SimpleTutorial(const std::string& text);
    ~SimpleTutorial() override;

    // Replaces the text and refits the box and the close button.
    void changeText(const std::string& text);

    void onAddToTutorialMaster(TutorialMaster& master) override;

    const engine::TextField& getTextField() const { return *tf; }
    const std::shared_ptr<engine::Image>& getCloseButton() const { return closeButton; }
    double getBoxWidth() const;
    double getBoxHeight() const;

  private:
    void refit();
    void onCloseReleased();

    std::shared_ptr<engine::Quad> box;
    std::shared_ptr<engine::TextField> tf;
    std::shared_ptr<engine::Image> closeButton;
    engine::Subscription closeButtonSub;
};

}  // namespace tallyhaven
