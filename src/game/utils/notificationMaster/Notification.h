#pragma once
#include <memory>
#include <string>

#include "engine/display/Rect.h"
#include "engine/display/Sprite.h"

namespace engine {
class Tweener;
}

namespace tallyhaven {

// The base of every notification card. A card shows itself when the master calls show() and
// dispatches COMPLETE when the queue may go on to the next card; it takes itself off the layer
// when its own animation is over.
class Notification : public engine::Sprite {
  public:
    static inline const std::string COMPLETE = "complete";

    // Starts the card's animation on the layer, inside the area. Does nothing here.
    virtual void show(engine::Tweener& tweener, const std::shared_ptr<engine::Sprite>& parentLayer,
                      const engine::Rect& area);

  protected:
    // How a card comes and goes: it slides in from above the area's top, centred, stays, and
    // dispatches COMPLETE as it begins to fade, after which it takes itself off the layer.
    struct Motion {
        double width;
        double hiddenY;
        double shownY;
        double slideTime;
        double holdTime;
        double fadeTime;
    };
    // Shows the card once: a second call does nothing.
    void slideIn(engine::Tweener& tweener, const std::shared_ptr<engine::Sprite>& parentLayer,
                 const engine::Rect& area, const Motion& motion);

  private:
    bool shown = false;
};

}  // namespace tallyhaven
