#pragma once
#include <string>

namespace engine {

class EventDispatcher;

// An event travelling through dispatchers. Game events carry no data: listeners read the
// announcing object's getters. Subclasses (touches, frames) add their own payload.
class Event {
  public:
    explicit Event(std::string type, bool bubbles = false) : type_(std::move(type)), bubbles_(bubbles) {}
    virtual ~Event() = default;

    const std::string& type() const { return type_; }
    bool bubbles() const { return bubbles_; }
    EventDispatcher* target() const { return target_; }
    EventDispatcher* currentTarget() const { return currentTarget_; }
    void stopPropagation() { stopped_ = true; }
    bool propagationStopped() const { return stopped_; }

  private:
    friend class EventDispatcher;
    std::string type_;
    bool bubbles_;
    bool stopped_ = false;
    EventDispatcher* target_ = nullptr;
    EventDispatcher* currentTarget_ = nullptr;
};

}  // namespace engine
