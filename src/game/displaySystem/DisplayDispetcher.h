#pragma once
#include <memory>
#include <string>
#include <vector>

#include "game/displaySystem/IDisplay.h"
#include "game/displaySystem/IDisplayDispetcher.h"

namespace engine {
class Sprite;
}

namespace tallyhaven {

// Switches between named screens inside one parent and keeps the history of entered screens.
class DisplayDispetcher final : public IDisplayDispetcher {
  public:
    explicit DisplayDispetcher(std::shared_ptr<engine::Sprite> parentForDisplays);
    // The screen on show leaves the parent with the dispatcher.
    ~DisplayDispetcher() override;

    void addDisplay(std::shared_ptr<IDisplay> display) override;
    void goToDisplay(const std::string& name, bool destroyCurrent = false) override;
    void goToPrevDisplay(bool destroyCurrent = false) override;

    const std::vector<std::shared_ptr<IDisplay>>& getDisplays() const { return aDisplays; }
    const std::vector<std::shared_ptr<IDisplay>>& getLog() const { return aLog; }
    std::shared_ptr<IDisplay> getCurDisplay() const { return curDisplay; }

  private:
    std::shared_ptr<engine::Sprite> parentForDisplays;
    std::vector<std::shared_ptr<IDisplay>> aDisplays;
    std::vector<std::shared_ptr<IDisplay>> aLog;
    std::shared_ptr<IDisplay> curDisplay;
};

}  // namespace tallyhaven
