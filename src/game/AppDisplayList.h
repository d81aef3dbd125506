#pragma once
#include <string>

namespace tallyhaven {

// The names under which the screens are registered with the dispatcher.
struct AppDisplayList {
    static inline const std::string GAME_DISPLAY = "gameDisplay";
    static inline const std::string PRELOADER_DISPLAY = "preloaderDisplay";
};

}  // namespace tallyhaven
