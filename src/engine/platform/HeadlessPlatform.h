#pragma once
#include <string>
#include <vector>

#include "engine/platform/Platform.h"

namespace engine {

// The device of headless runs: a screen of a given size that is never shown, and no browser —
// web addresses asked for are remembered so tests can see them. The clipboard is a string of its
// own, answered at once, that tests can fill and read.
class HeadlessPlatform final : public Platform {
  public:
    explicit HeadlessPlatform(PixelSize screen) : screen_(screen), window_(screen) {}
    PixelSize fullScreenSize() const override { return screen_; }
    // The screen, unless a test resized it as a player resizes a window.
    PixelSize windowSize() const override { return window_; }
    void resizeWindow(PixelSize size) {
        window_ = size;
        dispatchEventWith(RESIZE);
    }
    bool openURL(const std::string& url) override {
        openedUrls_.push_back(url);
        return true;
    }
    const std::vector<std::string>& openedUrls() const { return openedUrls_; }

    void writeClipboardText(const std::string& text, std::function<void(bool)> done) override {
        clipboard_ = text;
        if (done) done(true);
    }
    void readClipboardText(std::function<void(std::optional<std::string>)> done) override {
        if (done) done(clipboardReadable_ ? clipboard_ : std::nullopt);
    }
    const std::optional<std::string>& clipboard() const { return clipboard_; }
    void setClipboard(std::optional<std::string> text) { clipboard_ = std::move(text); }
    void setTurnHint(const std::string& line) override { turnHint_ = line; }
    const std::string& turnHint() const { return turnHint_; }

    // As a browser page that may not read the clipboard: reads answer nothing.
    void setClipboardReadable(bool readable) { clipboardReadable_ = readable; }
    bool canReadClipboard() const override { return clipboardReadable_; }

    // The text field stays open until a test answers it.
    void askForText(const TextEntry& entry, std::function<void(std::optional<std::string>)> done) override {
        textEntry_ = entry;
        textEntryDone_ = std::move(done);
    }
    const std::optional<TextEntry>& openTextEntry() const { return textEntry_; }
    // The player confirms `text` in the open field (nothing: cancels it).
    void answerTextEntry(std::optional<std::string> text) {
        auto done = std::move(textEntryDone_);
        textEntry_.reset();
        textEntryDone_ = nullptr;
        if (done) done(std::move(text));
    }

    // A headless run is no browser; tests set the advice wanted to play the browser that has it.
    bool shouldAdviseHomeScreen() const override { return advisesHomeScreen_; }
    void homeScreenAdviceGiven() override { advisesHomeScreen_ = false; }
    void setAdvisesHomeScreen(bool wanted) { advisesHomeScreen_ = wanted; }

  private:
    PixelSize screen_;
    PixelSize window_;
    std::optional<std::string> clipboard_;
    bool clipboardReadable_ = true;
    std::optional<TextEntry> textEntry_;
    std::function<void(std::optional<std::string>)> textEntryDone_;
    std::vector<std::string> openedUrls_;
    std::string turnHint_;
    bool advisesHomeScreen_ = false;
};

}  // namespace engine
