#include "game/PreloaderDisplay.h"

namespace tallyhaven {

PreloaderDisplay::PreloaderDisplay(const std::string& name, double width, double height, engine::Runtime& rt)
    : SceneDisplay(name), gameWidth(width), gameHeight(height), runtime(rt) {}

}  // namespace tallyhaven
