#pragma once
#include <map>
#include <memory>
#include <vector>

#include "engine/input/Touch.h"

namespace engine {

class Clock;
class DisplayObject;
class Stage;

// Turns raw touch input of one stage into touch events. The platform enqueues what it receives;
// the frame loop's input step calls processQueue(). A touch that begins is hit-tested front to
// back and keeps that target until it ends, even when it moves off the target. Each change is sent
// on the target and bubbles to the stage.
//
// A touch that closed something is spent: when a touch's own events take its target off the
// screen (a close button, a card's backdrop, a cover that is bought away), a second touch that
// begins within SPENT_GUARD_MS is dropped, so a quick second tap cannot land on whatever the closed
// thing was covering.
class TouchProcessor {
  public:
    static constexpr double SPENT_GUARD_MS = 400;

    // `clock` times the guard after a close; without one there is no guard.
    explicit TouchProcessor(Stage& stage, const Clock* clock = nullptr);
    ~TouchProcessor();
    TouchProcessor(const TouchProcessor&) = delete;
    TouchProcessor& operator=(const TouchProcessor&) = delete;

    // stageX/stageY in stage units. A move or end of a touch that never began is ignored; a new
    // beginning of a touch that is still down ends the old one first.
    void enqueue(int id, TouchPhase phase, double stageX, double stageY);
    void processQueue();
    // Ends every touch that is down where it last was (the application went to the background).
    void endAllTouches();
    int numActiveTouches() const { return static_cast<int>(active_.size()); }
    // A touch that began now would be dropped: something closed under a finger a moment ago.
    bool touchesSpent() const;

  private:
    struct Queued {
        int id;
        TouchPhase phase;
        double x, y;
    };
    struct Active {
        std::shared_ptr<DisplayObject> held;  // null for an object that is not shared (a stage on the stack)
        DisplayObject* target;
        double x, y;
    };
    void process(const Queued& q);
    void send(Active& a, int id, TouchPhase phase, double x, double y);

    Stage& stage_;
    const Clock* clock_;
    // Touches that begin before this time (clock ms) are dropped.
    double spentUntil_ = 0;
    std::vector<Queued> queue_;
    std::vector<Queued> processing_;
    std::map<int, Active> active_;
};

}  // namespace engine
