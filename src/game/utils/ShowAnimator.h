#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "engine/animation/Tweener.h"
#include "engine/display/Point.h"

namespace engine {
class DisplayObject;
class Sprite;
}  // namespace engine

namespace tallyhaven {

// The panels' pop-in: the object grows from 0.75 of its size and fades in within 0.1 s, about a
// centre point. For the animation the object sits in a wrapper placed in its own place among its
// parent's children; at the end it returns to its parent, at its own position, in the wrapper's
// place. A pop-in of an object whose pop-in still runs starts the animation again in the same
// wrapper, so the object still ends in its parent at its own position.
class ShowAnimator {
  public:
    static constexpr double START_SCALE = 0.75;
    static constexpr double TIME = 0.1;

    // The main layer's value tweener; it must outlive the animator.
    explicit ShowAnimator(engine::Tweener& tweener);
    // Pop-ins still running end at once, with every object back in its place.
    ~ShowAnimator();
    ShowAnimator(const ShowAnimator&) = delete;
    ShowAnimator& operator=(const ShowAnimator&) = delete;

    // The centre is in the object's own units from its position; none means the middle of its
    // width and height. An object without a parent has nowhere to pop in and is left as it is.
    void showDisplayObject(const std::shared_ptr<engine::DisplayObject>& object,
                           std::optional<engine::Point> centre = std::nullopt);

    // Whether the object's pop-in is under way.
    bool isShowing(const engine::DisplayObject* object) const;

  private:
    struct Showing {
        std::weak_ptr<engine::DisplayObject> object;
        std::shared_ptr<engine::Sprite> wrapper;
        double startX = 0, startY = 0;
        engine::TweenId tween = engine::Tweener::NO_TWEEN;
    };
    void animate(const std::shared_ptr<Showing>& showing);
    void finish(const std::shared_ptr<Showing>& showing);
    std::shared_ptr<Showing> find(const engine::DisplayObject* object) const;

    engine::Tweener& tweener;
    std::vector<std::shared_ptr<Showing>> aShowing;
};

}  // namespace tallyhaven
