#include "game/utils/buttonModer/ButtonModerItem.h"

#include "engine/display/Sprite.h"
#include "engine/input/TouchEvent.h"

namespace tallyhaven {

ButtonModerItem::ButtonModerItem(engine::Tweener& tw, const std::shared_ptr<engine::DisplayObject>& b)
    : tweener(tw), button(b) {
    touchSub = b->addEventListener(engine::TouchEvent::TOUCH, [this](engine::Event& e) { onTouch(e); });
}

ButtonModerItem::~ButtonModerItem() = default;

void ButtonModerItem::onTouch(engine::Event& event) {
    const auto target = button.lock();
    if (!target) return;
    const auto& touchEvent = static_cast<const engine::TouchEvent&>(event);
    for (const engine::Touch* touch : touchEvent.getTouches(target.get())) {
        if (touch->id != 0) continue;
        if (touch->phase == engine::TouchPhase::BEGAN)
            onPress();
        else if (touch->phase == engine::TouchPhase::ENDED)
            onRelease();
    }
}

void ButtonModerItem::onPress() {
    // A tap that comes while the last one still springs back leaves that one to finish.
    if (tweener.contains(scaleTween)) return;
    const auto target = button.lock();
    auto wrapper = spriteForButton.lock();
    if (!wrapper || target->parent() != wrapper.get()) {
        engine::Sprite* parent = target->parent();
        if (!parent) return;
        // The centre in the coordinates the parent's children are placed in.
        const engine::Rect box = target->bounds(parent);
        const engine::Point offset = parent->childOffset();
        const double centreX = box.x + box.width / 2 - offset.x;
        const double centreY = box.y + box.height / 2 - offset.y;
        wrapper = std::make_shared<engine::Sprite>();
        wrapper->setPosition(centreX, centreY);
        parent->addChildAt(wrapper, parent->getChildIndex(target.get()));
        startX = target->x();
        startY = target->y();
        wrapper->addChild(target);
        target->setPosition(startX - centreX, startY - centreY);
        spriteForButton = wrapper;
    }
    scaleTween = tweener.tween(wrapper, PRESS_TIME, {{"scale", PRESSED_SCALE}});
}

void ButtonModerItem::onRelease() {
    const auto wrapper = spriteForButton.lock();
    if (!wrapper) return;
    // A shrink still under way gives way to the spring back, so the two never fight over the scale.
    tweener.removeById(scaleTween);
    engine::TweenOptions options;
    options.onComplete = [weak = weak_from_this()] {
        if (const auto self = weak.lock()) self->putBack();
    };
    scaleTween = tweener.tween(wrapper, RELEASE_TIME, {{"scale", 1.0}}, std::move(options));
}

void ButtonModerItem::putBack() {
    const auto wrapper = spriteForButton.lock();
    if (!wrapper) return;
    spriteForButton.reset();
    const auto target = button.lock();
    engine::Sprite* parent = wrapper->parent();
    if (target && target->parent() == wrapper.get()) {
        if (parent) {
            target->setPosition(startX, startY);
            parent->addChildAt(target, parent->getChildIndex(wrapper.get()));
        } else {
            // The owner took the wrapper's parent apart meanwhile: the button leaves with it, but
            // keeps its own position for whoever adds it again.
            wrapper->removeChild(target.get());
            target->setPosition(startX, startY);
        }
    }
    wrapper->removeFromParent();
}

}  // namespace tallyhaven
