#pragma once
#include <map>
#include <memory>
#include <vector>

#include "engine/input/Touch.h"

namespace engine {

class DisplayObject;
class Stage;

// Turns raw touch input of one stage into touch events. The platform enqueues what it receives;
// the frame loop's input step calls processQueue(). A touch that begins is hit-tested front to
// back and keeps that target until it ends, even when it moves off the target. Each change is sent
// on the target and bubbles to the stage.
class TouchProcessor {
  public:
    explicit TouchProcessor(Stage& stage);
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
    std::vector<Queued> queue_;
    std::vector<Queued> processing_;
    std::map<int, Active> active_;
};

}  // namespace engine
