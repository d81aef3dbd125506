#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/animation/Transition.h"

namespace engine {

class DisplayObject;

using TweenId = std::uint64_t;

struct TweenOptions {
    double delay = 0;  // seconds before the tween starts
    Transition transition = Transition::LINEAR;
    std::function<void()> onStart{};     // when the delay is over and the values start to move
    std::function<void()> onUpdate{};    // after every step that wrote values
    std::function<void()> onComplete{};  // once, after the last step
};

// The main layer's value tweener, advanced by the frame loop with the frame's time. A tween moves
// numeric properties from the values they have when it starts (after its delay) to the given ones.
// Display targets are held weakly: a tween whose target is gone ends silently. Callbacks may add
// and remove tweens; tweens added during an advance first move in the next advance.
class Tweener {
  public:
    static constexpr TweenId NO_TWEEN = 0;

    Tweener();
    ~Tweener();
    Tweener(const Tweener&) = delete;
    Tweener& operator=(const Tweener&) = delete;

    // Properties: "x", "y", "scaleX", "scaleY", "scale", "rotation", "alpha", "width", "height".
    // Another name throws std::logic_error("This property no support").
    TweenId tween(const std::shared_ptr<DisplayObject>& target, double duration,
                  const std::vector<std::pair<std::string, double>>& properties, TweenOptions options = {});
    // Any value: calls setter with values from `from` to `to`; `key` identifies the tween's owner
    // for removeTweens / containsTweens (it is never dereferenced).
    TweenId tween(const void* key, double duration, double from, double to,
                  std::function<void(double)> setter, TweenOptions options = {});
    // Calls fn after that many seconds.
    TweenId delayedCall(double seconds, std::function<void()> fn, const void* key = nullptr);

    // Cancels every tween and delayed call of the key; their callbacks do not run. Display
    // targets are keyed by their DisplayObject address, which the overloads below take care of.
    void removeTweens(const void* key);
    void removeTweens(const DisplayObject* target);
    void removeTweens(const std::shared_ptr<DisplayObject>& target) { removeTweens(target.get()); }
    void removeById(TweenId id);
    void removeAll();
    bool containsTweens(const void* key) const;
    bool containsTweens(const DisplayObject* target) const;
    bool containsTweens(const std::shared_ptr<DisplayObject>& target) const {
        return containsTweens(target.get());
    }
    bool contains(TweenId id) const;
    int numTweens() const;

    void advanceTime(double seconds);

  private:
    struct Entry;
    TweenId add(std::unique_ptr<Entry> e);
    std::vector<std::unique_ptr<Entry>> entries_;
    TweenId nextId_ = 1;
    int advancing_ = 0;
};

}  // namespace engine
