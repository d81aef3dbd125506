#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/display/Sprite.h"

namespace engine {
class TextField;
}

namespace tallyhaven {

class TutorialMaster;

// One piece of guidance shown by the tutorial master. A tutorial asks to be closed by dispatching
// CLOSE; the master then takes it off the overlay and goes on to the next one.
class Tutorial : public engine::Sprite {
  public:
    static inline const std::string CLOSE = "close";

    // Called by the master right after this tutorial became current and was put on the overlay.
    // Subclasses extend it to lay themselves out, change the veil, or close at once.
    virtual void onAddToTutorialMaster(TutorialMaster& master);
    // The game screen's layout moved under the overlay (a banner took room at the top): a tutorial
    // that points at something of the game goes where that thing now is. Nothing by default.
    virtual void onGameDisplaySizeChanged() {}

    // The master showing this tutorial, or null before it was shown.
    TutorialMaster* getTutorialMaster() const { return tutorialMaster; }

  protected:
    // The text of the boxed tutorials: 180 units wide, dark, from the top left, growing downward.
    static constexpr double TEXT_WIDTH = 180;
    static constexpr double TEXT_SIZE = 13;
    static constexpr std::uint32_t TEXT_COLOR = 0x262626;
    static std::shared_ptr<engine::TextField> createTextField(const std::string& text);

    void dispatchClose();

    TutorialMaster* tutorialMaster = nullptr;
};

}  // namespace tallyhaven
