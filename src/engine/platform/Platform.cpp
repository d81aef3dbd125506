/*
 * Makes absolute file addresses for shipped pages, and stores a changed active state before
 * announcing it, so listeners read the new one.
 */
#include "engine/platform/Platform.h"

namespace engine {

std::string Platform::shippedPageAddress(const std::filesystem::path& file) const {
    return "file://" + std::filesystem::absolute(file).lexically_normal().string();
}

void Platform::setActive(bool active) {
    if (active == active_) return;
    active_ = active;
    dispatchEventWith(active ? ACTIVATE : DEACTIVATE);
}

}  // namespace engine
