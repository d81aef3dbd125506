#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/Platform.h"
#include "engine/platform/PointerInput.h"

struct SDL_Window;
union SDL_Event;
struct _XDisplay;

namespace engine {

// The desktop device: one resizable window. The mouse with its left button held is touch 0 and
// every finger of a touch screen a touch of its own; losing focus or being minimised deactivates
// the application, as do the mobile life-cycle events; F11 toggles full screen (with no window
// manager to grant it, as a borderless window over the display); Escape announces BACK; the wheel
// and a touchpad's scroll are kept for takeWheels(); closing the window asks for an orderly quit.
class SdlPlatform final : public Platform {
  public:
    // screen: the device size the game lays out for; the window opens at that size.
    // `videoStarted` runs once the video system is up and before the window is made: the first
    // moment another thread may start without slowing the start down (the X input method reads
    // its tables a character at a time, which locks each read once a second thread exists).
    SdlPlatform(PixelSize screen, const std::string& title, const std::function<void()>& videoStarted = {});
    ~SdlPlatform() override;
    SdlPlatform(const SdlPlatform&) = delete;
    SdlPlatform& operator=(const SdlPlatform&) = delete;

    PixelSize fullScreenSize() const override { return screen_; }
    bool openURL(const std::string& url) override;
    void writeClipboardText(const std::string& text, std::function<void(bool)> done) override;
    void readClipboardText(std::function<void(std::optional<std::string>)> done) override;

    struct WindowNews {
        bool deviceReset = false;  // the graphics context was lost or reset: upload textures again
        bool exposed = false;      // the window's content must be drawn again
    };
    // Handles every pending window event; pointer input is appended to `pointers`.
    WindowNews pollEvents(std::vector<PointerInput>& pointers);
    // The wheel turns of the last pollEvents, at the mouse pointer.
    std::vector<WheelInput> takeWheels() { return std::exchange(wheels_, {}); }
    SDL_Window* window() const { return window_; }
    // Size of the drawable area in pixels (differs from the window size on high-density screens).
    PixelSize outputSize() const;
    // The drawable area, in the pixels the native layer is laid out in.
    PixelSize windowSize() const override { return outputSize(); }
    void toggleFullScreen();

  private:
    PixelSize screen_;
    SDL_Window* window_ = nullptr;
    bool mouseDown_ = false;
    std::vector<WheelInput> wheels_;
    // Full screen without a window manager to grant it: a borderless window over the display,
    // and the window's place before it.
    bool borderlessFullScreen_ = false;
    int windowedX_ = 0, windowedY_ = 0, windowedW_ = 0, windowedH_ = 0;
    // When to look whether a full-screen request took effect (SDL ticks; 0: no look due).
    std::uint32_t fullScreenCheckAt_ = 0;
    bool fullScreenConfirmed_ = false;
    void checkFullScreen(WindowNews& news);
    // SDL's connection to an X server (null on any other system): SDL's pump asks the server
    // several times a frame whether it sent anything, where one look at the connection tells.
    _XDisplay* xDisplay_ = nullptr;
    int xConnection_ = -1;
    std::uint32_t lastPumpAt_ = 0;  // SDL ticks
    bool pumpAgain_ = true;         // the last pump brought events: more may be on their way
    bool pumpNeeded();
    // One event of pollEvents; sx, sy: pixels of the drawing per window point.
    void handle(const SDL_Event& e, std::vector<PointerInput>& pointers, WindowNews& news, double sx,
                double sy, PixelSize px);
};

}  // namespace engine
