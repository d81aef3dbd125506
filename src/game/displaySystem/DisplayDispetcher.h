#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Subscription.h"
#include "game/displaySystem/IDisplay.h"
#include "game/displaySystem/IDisplayDispetcher.h"

namespace engine {
class Clock;
class Sprite;
}  // namespace engine

namespace tallyhaven {

// Switches between named screens inside one parent and keeps the history of entered screens.
//
// A screen that is not built yet may be built over several frames (buildOverFrames): each frame
// of the parent's stage builds parts of it for a slice of time, and the screen is shown, put on
// the stage and started only once it is whole, so nothing half built is ever drawn and no frame
// holds the thread for long. By default, and on a clock that stands still within a frame (a
// scripted run's), a screen is built at once, inside goToDisplay.
class DisplayDispetcher final : public IDisplayDispetcher {
  public:
    explicit DisplayDispetcher(std::shared_ptr<engine::Sprite> parentForDisplays);
    // The screen on show leaves the parent with the dispatcher.
    ~DisplayDispetcher() override;

    void addDisplay(std::shared_ptr<IDisplay> display) override;
    void goToDisplay(const std::string& name, bool destroyCurrent = false) override;
    void goToPrevDisplay(bool destroyCurrent = false) override;

    // From now on a screen entered unbuilt gets at most about `sliceMs` of `clock`'s time of
    // building a frame (a part once begun is finished, however long it takes).
    void buildOverFrames(const engine::Clock& clock, double sliceMs);
    // The current screen is still being built: entered, but not yet shown nor started.
    bool isBuilding() const { return building_ != nullptr; }

    const std::vector<std::shared_ptr<IDisplay>>& getDisplays() const { return aDisplays; }
    const std::vector<std::shared_ptr<IDisplay>>& getLog() const { return aLog; }
    std::shared_ptr<IDisplay> getCurDisplay() const { return curDisplay; }

  private:
    // Builds the screen being entered for one slice; shows and starts it once it is whole.
    void buildSome();
    void enter(const std::shared_ptr<IDisplay>& display);

    std::shared_ptr<engine::Sprite> parentForDisplays;
    std::vector<std::shared_ptr<IDisplay>> aDisplays;
    std::vector<std::shared_ptr<IDisplay>> aLog;
    std::shared_ptr<IDisplay> curDisplay;
    const engine::Clock* clock_ = nullptr;
    double sliceMs_ = 0;
    std::shared_ptr<IDisplay> building_;
    engine::Subscription buildFrames_;
};

}  // namespace tallyhaven
