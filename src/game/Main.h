#pragma once
#include <memory>

#include "game/utils/GameArea.h"

namespace engine {
class Runtime;
}

namespace tallyhaven {

class MainScene;

struct GameSize {
    double width;
    double height;
};

// The entry object: fixes the size of the game area, sets up the main layer in game units and puts
// the root scene on it. The game area is always 540 units high and as wide as the device's aspect
// ratio makes it, so the viewport, fitted and centred, covers the whole screen.
class Main {
  public:
    static inline double gameWidth = 960;
    static inline double gameHeight = GameArea::HEIGHT;

    static GameSize gameSizeFor(int deviceWidth, int deviceHeight);

    explicit Main(engine::Runtime& runtime);
    ~Main();
    Main(const Main&) = delete;
    Main& operator=(const Main&) = delete;

    MainScene& scene() const { return *scene_; }

  private:
    engine::Runtime& runtime_;
    std::shared_ptr<MainScene> scene_;
};

}  // namespace tallyhaven
