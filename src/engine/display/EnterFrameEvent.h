#pragma once
#include <string>

#include "engine/core/Event.h"

namespace engine {

// Sent on a stage once per frame, carrying the time since the previous frame.
class EnterFrameEvent : public Event {
  public:
    static inline const std::string ENTER_FRAME = "enterFrame";
    explicit EnterFrameEvent(double passedSeconds) : Event(ENTER_FRAME), passedTime(passedSeconds) {}
    double passedTime;  // seconds
};

}  // namespace engine
