#pragma once
#include <string>
#include <vector>

#include "engine/platform/Platform.h"
#include "engine/platform/PointerInput.h"

struct SDL_Window;

namespace engine {

// The desktop device: one resizable window. The mouse with its left button held is touch 0 and
// every finger of a touch screen a touch of its own; losing focus or being minimised deactivates
// the application, as do the mobile life-cycle events; F11 toggles full screen; closing the window
// asks for an orderly quit.
class SdlPlatform final : public Platform {
  public:
    // screen: the device size the game lays out for; the window opens at that size.
    SdlPlatform(PixelSize screen, const std::string& title);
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
    SDL_Window* window() const { return window_; }
    // Size of the drawable area in pixels (differs from the window size on high-density screens).
    PixelSize outputSize() const;
    void toggleFullScreen();

  private:
    PixelSize screen_;
    SDL_Window* window_ = nullptr;
    bool mouseDown_ = false;
};

}  // namespace engine
