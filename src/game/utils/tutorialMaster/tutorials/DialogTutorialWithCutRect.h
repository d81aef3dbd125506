#pragma once
#include <functional>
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

    // Where the bubble points and what it lights, in screen coordinates, read from the game as it
    // stands. With a target the bubble follows what it shows: it reads the target again when it
    // is shown and when the game screen's layout moves, so the hole stays on the part to touch.
    struct Target {
        engine::Point point;
        engine::Rect cutRect;
    };
    void setTarget(std::function<Target()> target);
    void onGameDisplaySizeChanged() override;

    const engine::Rect& getCutRect() const { return cutRect; }

  private:
    void followTarget();

    engine::Rect cutRect;
    std::function<Target()> target;
};

}  // namespace tallyhaven
