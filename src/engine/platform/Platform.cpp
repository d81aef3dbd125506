#include "engine/platform/Platform.h"

namespace engine {

void Platform::setActive(bool active) {
    if (active == active_) return;
    active_ = active;
    dispatchEventWith(active ? ACTIVATE : DEACTIVATE);
}

}  // namespace engine
