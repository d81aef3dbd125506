#include "game/Main.h"

#include <cmath>

#include "engine/platform/Runtime.h"
#include "game/MainScene.h"

namespace tallyhaven {

GameSize Main::gameSizeFor(int deviceWidth, int deviceHeight) {
    const double height = GameArea::HEIGHT;
    const double scale = static_cast<double>(deviceHeight) / height;
    return {static_cast<double>(deviceWidth) / scale, height};
}

Main::Main(engine::Runtime& runtime) : runtime_(runtime) {
    // Touches arrive as single points and the renderer restores its own textures after a lost
    // context; both are properties of our engine, nothing to switch on here.
    const auto screen = runtime.platform().fullScreenSize();
    const GameSize size = gameSizeFor(screen.width, screen.height);
    gameWidth = size.width;
    gameHeight = size.height;
    runtime.stage()->setStageSize(gameWidth, gameHeight);
    scene_ = std::make_shared<MainScene>(runtime);
    runtime.stage()->addChild(scene_);
    runtime.start();
}

Main::~Main() {
    if (scene_) scene_->removeFromParent();
}

}  // namespace tallyhaven
