#pragma once
#include <memory>

#include "engine/core/Subscription.h"
#include "game/displaySystem/SceneDisplay.h"

namespace engine {
class Runtime;
}

namespace tallyhaven {

class QuorvanePreloader;

// The screen of the sponsor intro, sized in device pixels. The intro draws on the native layer,
// above the game; when it has faded to black the screen goes to the game screen and destroys
// itself. Start-up registers it but enters the game screen directly.
class PreloaderDisplay : public SceneDisplay {
  public:
    PreloaderDisplay(const std::string& name, double width, double height, engine::Runtime& runtime);
    ~PreloaderDisplay() override;

    void create() override;
    void destroy() override;
    void show() override;
    void start() override {}
    void stop() override {}

    double getGameWidth() const { return gameWidth; }
    double getGameHeight() const { return gameHeight; }
    const std::shared_ptr<QuorvanePreloader>& getPreloader() const { return preloader; }

  private:
    double gameWidth;
    double gameHeight;
    engine::Runtime& runtime;
    std::shared_ptr<QuorvanePreloader> preloader;
    engine::Subscription completeSub;
};

}  // namespace tallyhaven
