#pragma once
#include <memory>

#include "engine/core/Subscription.h"
#include "engine/display/Sprite.h"

namespace engine {
class Runtime;
}

namespace tallyhaven {

class DisplayDispetcher;
class GameDisplay;
class IDisplayDispetcher;
class Juggler;

// The root scene of the main layer. It registers the two bitmap fonts at once and, on its second
// frame, sets up the screens: the native juggler, the dispatcher over the stage, the preloader and
// game screens, and enters the game screen.
class MainScene : public engine::Sprite {
  public:
    // How long a frame spends building a screen, at most about.
    static constexpr double BUILD_SLICE_MS = 10;
    // The shared juggler of the native layer; set from the second frame on.
    static inline Juggler* nativeJuggler = nullptr;

    explicit MainScene(engine::Runtime& runtime);
    ~MainScene() override;

    int getCounter() const { return counter; }
    IDisplayDispetcher* getDisplayDispetcher() const;
    // The game screen once the dispatcher exists, else null.
    GameDisplay* getGameDisplay() const { return gameDisplay.get(); }
    // The game screen is whole, shown and started (it is built over frames in a live run).
    bool isGameEntered() const;

  private:
    void onFrame();

    engine::Runtime& runtime;
    int counter = 0;
    engine::Subscription frameSub;
    std::unique_ptr<Juggler> ownedNativeJuggler;
    std::unique_ptr<DisplayDispetcher> displayDispetcher;
    std::shared_ptr<GameDisplay> gameDisplay;
};

}  // namespace tallyhaven
