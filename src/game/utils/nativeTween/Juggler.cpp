/*
 * Holds the running tweens and tells each one when it joins or leaves. Both ways of removing go
 * through removeWhere, which settles the list before it notifies the tweens taken out.
 */
#include "game/utils/nativeTween/Juggler.h"

#include <algorithm>

#include "game/utils/nativeTween/Tween.h"

namespace tallyhaven {

void Juggler::add(const std::shared_ptr<Tween>& tween) {
    aTweens.push_back(tween);
    tween->onAddedToJuggler(this);
}

void Juggler::removeWhere(const std::function<bool(const std::shared_ptr<Tween>&)>& match) {
    std::vector<std::shared_ptr<Tween>> removed;
    // The partition moves the matches to the end without disturbing the order of the rest. They
    // are copied out before the erase, so they stay alive for the notification.
    auto it = std::stable_partition(aTweens.begin(), aTweens.end(), [&](const auto& t) { return !match(t); });
    removed.assign(it, aTweens.end());
    aTweens.erase(it, aTweens.end());
    for (auto& t : removed) t->onRemovedFromJuggler();
}

void Juggler::remove(const std::shared_ptr<Tween>& tween) {
    removeWhere([&](const auto& t) { return t == tween; });
}

void Juggler::removeTweens(const engine::DisplayObject* target) {
    removeWhere([&](const auto& t) { return t->getAnimableObject().get() == target; });
}

bool Juggler::containsTweens(const engine::DisplayObject* target) const {
    return std::any_of(aTweens.begin(), aTweens.end(),
                       [&](const auto& t) { return t->getAnimableObject().get() == target; });
}

}  // namespace tallyhaven
