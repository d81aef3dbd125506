/*
 * Queued input runs through process(), which keeps one entry in active_ per touch that is down,
 * and send(), which dispatches the event. Listeners may call back into this class while an event
 * is out, so the queue and active_ are brought up to date before each dispatch that moves or ends
 * a touch.
 */
#include "engine/input/TouchProcessor.h"

#include "engine/core/Clock.h"
#include "engine/display/Stage.h"
#include "engine/input/TouchEvent.h"

namespace engine {

namespace {
// On the screen: on a stage, and neither it nor any of its containers hidden.
bool showing(DisplayObject& o) {
    if (!o.stage()) return false;
    for (const DisplayObject* p = &o; p; p = p->parent())
        if (!p->visible()) return false;
    return true;
}
}  // namespace

TouchProcessor::TouchProcessor(Stage& stage, const Clock* clock) : stage_(stage), clock_(clock) {}

TouchProcessor::~TouchProcessor() = default;

bool TouchProcessor::touchesSpent() const {
    return clock_ && clock_->now() < spentUntil_;
}

void TouchProcessor::enqueue(int id, TouchPhase phase, double stageX, double stageY) {
    queue_.push_back({id, phase, stageX, stageY});
}

void TouchProcessor::processQueue() {
    // Touches that listeners cause meanwhile wait for the next frame.
    processing_.clear();
    // After the swap, enqueue() from a listener grows queue_ and leaves the vector being looped
    // over alone.
    std::swap(processing_, queue_);
    for (const Queued& q : processing_) process(q);
    processing_.clear();
}

void TouchProcessor::endAllTouches() {
    // Taking the whole map first means a listener that changes active_ cannot disturb this loop.
    auto ending = std::move(active_);
    active_.clear();
    for (auto& [id, a] : ending) send(a, id, TouchPhase::ENDED, a.x, a.y);
}

void TouchProcessor::process(const Queued& q) {
    auto it = active_.find(q.id);
    switch (q.phase) {
        case TouchPhase::BEGAN: {
            if (it != active_.end()) {
                // The end of that touch got lost: finish it before the new one starts.
                Active old = std::move(it->second);
                active_.erase(it);
                send(old, q.id, TouchPhase::ENDED, old.x, old.y);
            }
            // Checked after the lost touch's end was sent, as that event may itself have closed
            // something.
            if (touchesSpent()) return;
            DisplayObject* hit = stage_.hitTest(stage_.globalToLocal({q.x, q.y}));
            if (!hit) return;  // outside the stage area
            Active a{hit->weak_from_this().lock(), hit, q.x, q.y};
            active_[q.id] = a;
            send(a, q.id, TouchPhase::BEGAN, q.x, q.y);
            break;
        }
        case TouchPhase::MOVED: {
            if (it == active_.end()) return;
            if (it->second.x == q.x && it->second.y == q.y) return;
            // The copy still has the old position, which send() reports as the previous one: from
            // x 10 to 14, previousGlobalX is 10.
            Active a = it->second;
            it->second.x = q.x;
            it->second.y = q.y;
            send(a, q.id, TouchPhase::MOVED, q.x, q.y);
            break;
        }
        case TouchPhase::ENDED: {
            if (it == active_.end()) return;
            Active a = std::move(it->second);
            // Erased before sending, so listeners no longer count this touch and endAllTouches()
            // cannot end it twice.
            active_.erase(it);
            send(a, q.id, TouchPhase::ENDED, q.x, q.y);
            break;
        }
    }
}

void TouchProcessor::send(Active& a, int id, TouchPhase phase, double x, double y) {
    Touch t;
    t.id = id;
    t.phase = phase;
    t.globalX = x;
    t.globalY = y;
    t.previousGlobalX = phase == TouchPhase::BEGAN ? x : a.x;
    t.previousGlobalY = phase == TouchPhase::BEGAN ? y : a.y;
    t.target = a.target;
    TouchEvent e({t});
    auto keep = a.held;  // the target lives through its own event
    // Stays false without a clock, which keeps the last line from reading a null clock_.
    const bool wasShowing = clock_ && showing(*a.target);
    a.target->dispatchEvent(e);
    // A close at 1000 ms drops touches beginning before 1400; one at 1400 counts again.
    if (wasShowing && !showing(*a.target)) spentUntil_ = clock_->now() + SPENT_GUARD_MS;
}

}  // namespace engine
