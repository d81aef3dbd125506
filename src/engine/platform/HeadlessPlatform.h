#pragma once
#include <string>
#include <vector>

#include "engine/platform/Platform.h"

namespace engine {

// The device of headless runs: a screen of a given size that is never shown, and no browser —
// web addresses asked for are remembered so tests can see them.
class HeadlessPlatform final : public Platform {
public:
    explicit HeadlessPlatform(PixelSize screen) : screen_(screen) {}
    PixelSize fullScreenSize() const override { return screen_; }
    bool openURL(const std::string& url) override {
        openedUrls_.push_back(url);
        return true;
    }
    const std::vector<std::string>& openedUrls() const { return openedUrls_; }

private:
    PixelSize screen_;
    std::vector<std::string> openedUrls_;
};

}  // namespace engine
