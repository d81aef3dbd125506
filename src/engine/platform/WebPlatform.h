#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/Platform.h"
#include "engine/platform/PointerInput.h"

namespace engine {

// The browser as the device: the page's canvas filling the window at the device's pixel ratio.
// The mouse with its button held is touch 0; of the fingers on a touch screen the first one down
// drives the game as touch 1 until it is lifted, and the others are ignored. The page becoming
// hidden or being left (visibilitychange, pagehide) deactivates the application; becoming visible
// or shown again activates it.
class WebPlatform final : public Platform {
  public:
    // canvas: the CSS selector of the page's canvas ("#canvas").
    explicit WebPlatform(std::string canvas);
    ~WebPlatform() override;
    WebPlatform(const WebPlatform&) = delete;
    WebPlatform& operator=(const WebPlatform&) = delete;

    // The screen the game lays out for: the window at its start in device pixels, turned to
    // landscape when the phone was held upright.
    PixelSize fullScreenSize() const override { return screen_; }
    double cssPixelRatio() const override;
    // Opens the address in a new tab. A browser that allows that only inside a gesture gets it at
    // the end of the next touch.
    bool openURL(const std::string& url) override;
    // The build puts the application's pages beside the game's own page.
    std::string shippedPageAddress(const std::filesystem::path& file) const override {
        return file.filename().string();
    }
    // The browser's clipboard (navigator.clipboard, with the older copy command as a fallback for
    // writing). The browser answers later, after the player's permission where it asks for one;
    // the answer reaches `done` at the start of a later frame (deliverClipboard()).
    // A WebKit browser (every browser of an iPhone, Safari on a Mac) in a tab, not from the home
    // screen, that has not told the player yet (kept in localStorage beside the store).
    bool shouldAdviseHomeScreen() const override;
    void homeScreenAdviceGiven() override;

    void writeClipboardText(const std::string& text, std::function<void(bool)> done) override;
    void readClipboardText(std::function<void(std::optional<std::string>)> done) override;
    // The page's own notice (index.html) shows it while the window is taller than wide.
    void setTurnHint(const std::string& line) override;
    bool hasOwnTurnHint() const override { return true; }
    // Not on a plain-HTTP page other than localhost, nor once the browser refused a read.
    bool canReadClipboard() const override;
    // A text field of the page with its two buttons over the canvas.
    void askForText(const TextEntry& entry, std::function<void(std::optional<std::string>)> done) override;
    // Hands the browser's answers to those who asked; called by the frame loop.
    void deliverClipboard();
    // Entry point of the page's answer.
    void clipboardAnswered(int request, bool ok, const char* text);

    struct PageNews {
        bool redraw = false;       // resized, turned, or the graphics context came back
        bool contextLost = false;  // the browser took the graphics context away
        bool contextRestored = false;
        int backs = 0;  // Escape presses, each to be announced as BACK in the frame
    };
    // Pointer input since the last call is appended to `pointers`.
    PageNews takeNews(std::vector<PointerInput>& pointers);
    // Gives the canvas's drawing buffer the window's size in device pixels.
    void fitCanvas();

    // Entry points of the page's event handlers.
    void pointer(PointerInput::Phase phase, int id, double cssX, double cssY);
    void touch(PointerInput::Phase phase, long identifier, double cssX, double cssY);
    void resized() { news_.redraw = true; }
    void backPressed() { ++news_.backs; }
    void contextLost() { news_.contextLost = true; }
    void contextRestored() { news_.contextRestored = news_.redraw = true; }
    void openPendingURL();
    void playerTouched();
    // The page was hidden, left, shown again: called right after the game heard of it, while the
    // page may still be going away (no further frame is sure to come).
    void onLifecycle(std::function<void()> afterwards) { afterLifecycle_ = std::move(afterwards); }
    void lifecycle(bool visible);

  private:
    std::string canvas_;
    PixelSize screen_;
    std::vector<PointerInput> pointers_;
    PageNews news_;
    bool mouseDown_ = false;
    bool fingerDown_ = false;
    long finger_ = 0;
    std::string pendingUrl_;
    std::function<void()> afterLifecycle_;
    struct ClipboardAsk {
        std::function<void(bool)> written;
        std::function<void(std::optional<std::string>)> read;
        bool entry = false;  // a text field's answer, not the clipboard's
        bool answered = false;
        bool ok = false;
        std::optional<std::string> text;
    };
    std::map<int, ClipboardAsk> clipboardAsks_;
    int nextAsk_ = 1;
    bool clipboardReadable_ = true;
};

}  // namespace engine
