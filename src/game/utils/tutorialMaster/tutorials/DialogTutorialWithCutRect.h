#pragma once
#include <string>

#include "engine/display/Rect.h"
#include "game/utils/tutorialMaster/tutorials/DialogTutorial.h"

namespace tallyhaven {

// A speech bubble that also cuts a lit hole into the veil around what it points at; touches in
// the hole reach the game below, so the player can do there what the bubble asks.
class DialogTutorialWithCutRect : public DialogTutorial {
  public:
    // `point` and `cutRect` are in screen coordinates.
    DialogTutorialWithCutRect(const std::string& text, engine::Point point, engine::Rect cutRect,
                              const std::string& horizontal = LEFT, const std::string& vertical = BOTTOM);

    void onAddToTutorialMaster(TutorialMaster& master) override;

    const engine::Rect& getCutRect() const { return cutRect; }

  private:
    engine::Rect cutRect;
};

}  // namespace tallyhaven
