#pragma once
#include "game/displaySystem/SceneDisplay.h"

namespace engine {
class Runtime;
}

namespace tallyhaven {

// The screen of the sponsor intro, sized in device pixels. Start-up registers it but enters the
// game screen directly; it runs only when some caller enters it.
class PreloaderDisplay : public SceneDisplay {
public:
    PreloaderDisplay(const std::string& name, double width, double height, engine::Runtime& runtime);

    void start() override {}
    void stop() override {}

    double getGameWidth() const { return gameWidth; }
    double getGameHeight() const { return gameHeight; }

private:
    double gameWidth;
    double gameHeight;
    engine::Runtime& runtime;
};

}  // namespace tallyhaven
