#pragma once
#include <string>

#include "engine/display/Sprite.h"
#include "game/displaySystem/IDisplay.h"

namespace tallyhaven {

// Base of every screen: a container of the main layer that knows its name and its dispatcher.
// start() and stop() must be overridden; the base raises "This is abstract method".
class SceneDisplay : public engine::Sprite, public IDisplay {
  public:
    explicit SceneDisplay(const std::string& name);

    void setDisplayDispetcher(IDisplayDispetcher* dispetcher) override { displayDispetcher = dispetcher; }
    IDisplayDispetcher* getDisplayDispetcher() const override { return displayDispetcher; }
    std::string getName() const override { return name(); }
    void create() override { m_isCreated = true; }
    bool createPart() override {
        create();
        return true;
    }
    void destroy() override { m_isCreated = false; }
    bool isCreated() const override { return m_isCreated; }
    void start() override;
    void stop() override;
    void show() override {}
    void hide() override {}
    std::shared_ptr<engine::DisplayObject> asDisplayObject() override { return shared_from_this(); }

  protected:
    IDisplayDispetcher* displayDispetcher = nullptr;
    bool m_isCreated = false;
};

}  // namespace tallyhaven
