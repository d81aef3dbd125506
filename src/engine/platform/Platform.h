#pragma once
#include <string>

#include "engine/core/EventDispatcher.h"

namespace engine {

struct PixelSize {
    int width = 0;
    int height = 0;
};

// What the application asks of the device: its screen, its life cycle and the world outside.
// Announces ACTIVATE when the application comes to the foreground and DEACTIVATE when it leaves it.
class Platform : public EventDispatcher {
public:
    static inline const std::string ACTIVATE = "activate";
    static inline const std::string DEACTIVATE = "deactivate";
    // The application is ending in order (the window closed, a script's quit); the last moment
    // to keep anything.
    static inline const std::string EXITING = "exiting";

    // The device's full-screen size in pixels.
    virtual PixelSize fullScreenSize() const = 0;
    // Opens a web address in the browser; false when that could not be done.
    virtual bool openURL(const std::string& url) = 0;

    // The application is active until a DEACTIVATE; the events are announced once per change.
    bool isActive() const { return active_; }
    void setActive(bool active);

    void requestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

private:
    bool active_ = true;
    bool quitRequested_ = false;
};

}  // namespace engine
