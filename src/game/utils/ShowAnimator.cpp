#include "game/utils/ShowAnimator.h"

#include <algorithm>

#include "engine/display/Sprite.h"

namespace tallyhaven {

ShowAnimator::ShowAnimator(engine::Tweener& tw) : tweener(tw) {}

ShowAnimator::~ShowAnimator() {
    // finish() takes each entry off the list. Their tweens need no cancelling: each targets a
    // wrapper that goes with its entry, and a tween whose target is gone never calls back.
    while (!aShowing.empty()) {
        const auto last = aShowing.back();
        finish(last);
    }
}

std::shared_ptr<ShowAnimator::Showing> ShowAnimator::find(const engine::DisplayObject* object) const {
    for (const auto& s : aShowing)
        if (s->object.lock().get() == object) return s;
    return nullptr;
}

bool ShowAnimator::isShowing(const engine::DisplayObject* object) const {
    return find(object) != nullptr;
}

void ShowAnimator::showDisplayObject(const std::shared_ptr<engine::DisplayObject>& object,
                                     std::optional<engine::Point> centre) {
    if (!object) return;
    if (const auto running = find(object.get())) {
        if (object->parent() == running->wrapper.get() && running->wrapper->parent()) {
            // Still in the middle of its pop-in: the same wrapper starts over.
            animate(running);
            return;
        }
        // The owner took the object elsewhere meanwhile; that pop-in is over.
        finish(running);
    }
    engine::Sprite* parent = object->parent();
    if (!parent) return;
    const engine::Point c = centre ? *centre : engine::Point{object->width() / 2, object->height() / 2};
    auto showing = std::make_shared<Showing>();
    showing->object = object;
    showing->wrapper = std::make_shared<engine::Sprite>();
    showing->startX = object->x();
    showing->startY = object->y();
    showing->wrapper->setPosition(object->x() + c.x, object->y() + c.y);
    parent->addChildAt(showing->wrapper, parent->getChildIndex(object.get()));
    showing->wrapper->addChild(object);
    object->setPosition(-c.x, -c.y);
    aShowing.push_back(showing);
    animate(showing);
}

void ShowAnimator::animate(const std::shared_ptr<Showing>& showing) {
    tweener.removeById(showing->tween);
    showing->wrapper->setScale(START_SCALE);
    showing->wrapper->setAlpha(0);
    engine::TweenOptions options;
    // The entry is held weakly: once finished or dropped, a late completion finds nothing to do.
    options.onComplete = [this, weak = std::weak_ptr<Showing>(showing)] {
        if (const auto s = weak.lock()) finish(s);
    };
    showing->tween =
        tweener.tween(showing->wrapper, TIME, {{"scale", 1.0}, {"alpha", 1.0}}, std::move(options));
}

void ShowAnimator::finish(const std::shared_ptr<Showing>& showing) {
    std::erase(aShowing, showing);
    const auto& wrapper = showing->wrapper;
    wrapper->setScale(1);
    wrapper->setAlpha(1);
    const auto object = showing->object.lock();
    engine::Sprite* parent = wrapper->parent();
    if (object && object->parent() == wrapper.get()) {
        object->setPosition(showing->startX, showing->startY);
        if (parent)
            parent->addChildAt(object, parent->getChildIndex(wrapper.get()));
        else
            wrapper->removeChild(object.get());
    }
    wrapper->removeFromParent();
}

}  // namespace tallyhaven
