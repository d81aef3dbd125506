#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/input/Touch.h"

namespace engine {

class DisplayObject;

// Sent on a touch's target and bubbling up to the stage whenever the touch changes phase.
class TouchEvent : public Event {
  public:
    static inline const std::string TOUCH = "touch";

    explicit TouchEvent(std::vector<Touch> touches) : Event(TOUCH, true), touches_(std::move(touches)) {}

    const std::vector<Touch>& touches() const { return touches_; }
    // The first touch whose target is that object or lies inside it (and is in that phase, when
    // given); null when there is none.
    const Touch* getTouch(const DisplayObject* target, std::optional<TouchPhase> phase = std::nullopt) const;
    std::vector<const Touch*> getTouches(const DisplayObject* target,
                                         std::optional<TouchPhase> phase = std::nullopt) const;
    bool interactsWith(const DisplayObject* target) const { return getTouch(target) != nullptr; }

  private:
    std::vector<Touch> touches_;
};

}  // namespace engine
