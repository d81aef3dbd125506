/*
 * Stores the screen's name and makes the base start() and stop() throw std::logic_error, so a
 * concrete screen must override both.
 */
#include "game/displaySystem/SceneDisplay.h"

#include <stdexcept>

namespace tallyhaven {

SceneDisplay::SceneDisplay(const std::string& name) {
    setName(name);
}

void SceneDisplay::start() {
    throw std::logic_error("This is abstract method");
}

void SceneDisplay::stop() {
    throw std::logic_error("This is abstract method");
}

}  // namespace tallyhaven
