#pragma once
#include <memory>
#include <string>

namespace engine {
class DisplayObject;
}

namespace tallyhaven {

class IDisplayDispetcher;

// A screen of the game, entered and left by the screen dispatcher.
class IDisplay {
  public:
    virtual ~IDisplay() = default;
    virtual void setDisplayDispetcher(IDisplayDispetcher* dispetcher) = 0;
    virtual IDisplayDispetcher* getDisplayDispetcher() const = 0;
    virtual std::string getName() const = 0;
    virtual void create() = 0;
    // Builds the next part of the screen, so that a large screen can be built over several frames
    // with the frames drawn in between; true once the screen is whole (isCreated()). A screen
    // that builds at once does all of create() in its first call.
    virtual bool createPart() = 0;
    virtual void destroy() = 0;
    virtual bool isCreated() const = 0;
    virtual void start() = 0;
    virtual void stop() = 0;
    virtual void show() = 0;
    virtual void hide() = 0;
    // The screen as a display object, for the dispatcher to put on and take off the stage.
    virtual std::shared_ptr<engine::DisplayObject> asDisplayObject() = 0;
};

}  // namespace tallyhaven
