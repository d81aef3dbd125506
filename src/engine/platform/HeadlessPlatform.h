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
    explicit HeadlessPlatform(PixelSize screen) : screen_(screen) {}
    PixelSize fullScreenSize() const override { return screen_; }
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
        if (done) done(clipboard_);
    }
    const std::optional<std::string>& clipboard() const { return clipboard_; }
    void setClipboard(std::optional<std::string> text) { clipboard_ = std::move(text); }

    // A headless run is no browser; tests set the advice wanted to play the browser that has it.
    bool shouldAdviseHomeScreen() const override { return advisesHomeScreen_; }
    void homeScreenAdviceGiven() override { advisesHomeScreen_ = false; }
    void setAdvisesHomeScreen(bool wanted) { advisesHomeScreen_ = wanted; }

  private:
    PixelSize screen_;
    std::optional<std::string> clipboard_;
    std::vector<std::string> openedUrls_;
    bool advisesHomeScreen_ = false;
};

}  // namespace engine
