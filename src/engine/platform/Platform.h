#pragma once
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>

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
    // The player asked to go back (Escape on a keyboard): close what is on top.
    static inline const std::string BACK = "back";
    // The window the application is shown in changed its size (windowSize() has the new one).
    static inline const std::string RESIZE = "resize";

    // The device's full-screen size in pixels.
    virtual PixelSize fullScreenSize() const = 0;
    // Device pixels per CSS pixel: what a phone's browser calls its device pixel ratio. A
    // desktop window and the headless screen count one device pixel as one CSS pixel.
    virtual double cssPixelRatio() const { return 1; }
    // Opens a web address in the browser; false when that could not be done.
    virtual bool openURL(const std::string& url) = 0;
    // The address openURL opens a page shipped with the application at: `file` is its place among
    // the application's own files. A file address here; a browser page's own folder on the web.
    virtual std::string shippedPageAddress(const std::filesystem::path& file) const;

    // The device's clipboard of text. The answer comes to `done` either during the call or in a
    // later frame (a browser asks the player's permission first), so callers must not rely on
    // either. A read gives nothing when the clipboard holds no text or could not be read.
    virtual void writeClipboardText(const std::string& text, std::function<void(bool written)> done) = 0;
    virtual void readClipboardText(std::function<void(std::optional<std::string> text)> done) = 0;
    // False where a read cannot reach what the player copied (a browser page that is not a secure
    // context, or one the player refused the clipboard): ask for the text with askForText instead.
    virtual bool canReadClipboard() const { return true; }

    // The words of a field of the device's own in which the player pastes or types a text.
    struct TextEntry {
        std::string prompt, confirm, cancel;
    };
    // Opens such a field over the application; `done` gets the text the player confirmed, or
    // nothing when they cancelled, in a later frame or during the call. A device without one
    // answers nothing at once.
    virtual void askForText(const TextEntry& entry,
                            std::function<void(std::optional<std::string> text)> done) {
        (void)entry;
        if (done) done(std::nullopt);
    }

    // The line a device that can be held upright shows over the application while it is, asking
    // for it to be turned; in the player's language. Nothing where the device has no such notice.
    virtual void setTurnHint(const std::string& line) { (void)line; }
    // True where that notice is the device's own (a browser page's); elsewhere the application
    // shows one itself while windowSize() is taller than wide.
    virtual bool hasOwnTurnHint() const { return false; }
    // What the application is shown in now, in pixels: a window as the player sized it; the
    // full screen where nothing can be resized.
    virtual PixelSize windowSize() const { return fullScreenSize(); }

    // WebKit deletes what a site has stored once it has gone a week without a visit, unless it was
    // started from the home screen. True where that rule holds for this run and the player has not
    // yet been told on this device; homeScreenAdviceGiven() records that they have been.
    virtual bool shouldAdviseHomeScreen() const { return false; }
    virtual void homeScreenAdviceGiven() {}

    // The application is active until a DEACTIVATE; the events are announced once per change.
    bool isActive() const { return active_; }
    void setActive(bool active);

    void requestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    // Asks for the application to start again from the beginning on its store, as a player who
    // closes and opens it, but with no orderly end: nothing more is saved. The frame loop acts on
    // it between frames; takeRestartRequest() answers once per request.
    void requestRestart() { restartRequested_ = true; }
    bool takeRestartRequest() { return std::exchange(restartRequested_, false); }

  private:
    bool active_ = true;
    bool quitRequested_ = false;
    bool restartRequested_ = false;
};

}  // namespace engine
