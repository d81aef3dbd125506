#pragma once
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/GameHost.h"
#include "app/Script.h"
#include "engine/display/PicturePrefetch.h"
#include "engine/platform/Platform.h"

namespace engine {
class BackgroundAudioEngine;
class ManualClock;
class OffscreenRenderer;
class SoftwareWindowRenderer;
class SdlGraphicsProbe;
class SdlPlatform;
class HeadlessPlatform;
}  // namespace engine

namespace tallyhaven::app {

struct SessionConfig {
    bool headless = true;
    engine::PixelSize device{1920, 1080};
    std::filesystem::path dataDir;
    std::filesystem::path assetDir;
    // A virtual clock starting here (Unix epoch ms) that moves one frame per frame; the system
    // clock when unset (live play).
    std::optional<double> clockStart;
    int fps = 60;
    std::uint64_t seed = 1;
    // Tests use the recording audio engine and the simulated ads in every mode.
    bool silentAudio = false;
    // When set, the times from this moment to the first picture drawn (the loading picture in a
    // window) and to the first drawn frame of the game screen are written to stderr (for
    // measuring start-up).
    std::optional<std::chrono::steady_clock::time_point> reportFirstFrameFrom;
};

// One run of the game on the desktop: a window, or headless for tests and scripts, with the system
// clock or a virtual one. It picks the backend and hands it to the game host; scripts, tests and the
// live loop all drive the game through it.
class Session : public ScriptTarget {
  public:
    explicit Session(SessionConfig config);
    ~Session() override;
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // One frame: the virtual clock moves one frame on (live: the system clock has moved by itself).
    void frame();
    void frames(int n);
    // Live play in the window until it is closed.
    void runLive();

    void runFor(double ms) override;
    void touch(Phase phase, double x, double y) override;
    bool screenshot(const std::string& file) override;
    void deactivate() override;
    void activate() override;
    // The orderly end: the game is told the application is exiting (it saves).
    void quit() override;
    // The end with no orderly step: nothing more reaches the game.
    void kill() override;

    // The game starts again from the beginning on the same runtime and store, as after closing and
    // opening it but with no orderly end (nothing is saved). Runs between frames when the game
    // asks for it (Platform::requestRestart).
    void restartGame() { host_->restartGame(); }
    int gameStarts() const { return host_->gameStarts(); }

    bool ended() const { return ended_; }
    double frameMs() const { return 1000.0 / config_.fps; }
    const SessionConfig& config() const { return config_; }
    engine::Runtime& runtime() const { return host_->runtime(); }
    engine::Platform& platform() const { return host_->platform(); }
    engine::AudioEngine& audio() const { return host_->audio(); }
    engine::AdsExtension& ads() const { return host_->ads(); }
    engine::Renderer& renderer() const { return host_->renderer(); }
    engine::ManualClock* manualClock() const { return manualClock_; }
    Main& main() const { return host_->main(); }
    // The game screen once it exists (from the second frame on).
    GameDisplay* gameDisplay() const { return host_->gameDisplay(); }
    // The game screen is built, shown and started (on the system clock it is built over frames).
    bool gameEntered() const { return host_->gameEntered(); }
    // Draws the current frame and gives the pixel 0xRRGGBB at game coordinates (headless only).
    std::uint32_t pixelAt(double gameX, double gameY);

  private:
    void reportFirstFrame();
    // Live: draws only when something on either layer changed since the last picture, and otherwise
    // waits out the frame instead of drawing the same picture again.
    void drawOrWait(bool forced);
    // Sleeps to the next frame boundary of the window's beat (one frame apart).
    void waitForNextFrame();
    // A window on a machine without a GPU is drawn in memory; made anew for a new window size.
    std::unique_ptr<engine::Renderer> softwareWindow(bool showDamage);
    // The window's renderer as the last run found the GPU; a probe is made ready when none is known.
    std::unique_ptr<engine::Renderer> windowRenderer();
    // Starts the probe once the game screen is drawn, and keeps its answer once it has one.
    void watchGraphicsProbe();
    // The game screen is drawn: what its start asked for is kept for the next start.
    void finishPrefetch();
    std::string prefetchBuild() const;
    static std::string outputName(engine::PixelSize size);
    SessionConfig config_;
    // What the backend is, for what only this platform does; the host owns them.
    engine::ManualClock* manualClock_ = nullptr;
    engine::HeadlessPlatform* headlessPlatform_ = nullptr;
    engine::SdlPlatform* sdlPlatform_ = nullptr;
    engine::OffscreenRenderer* offscreen_ = nullptr;
    engine::SoftwareWindowRenderer* softwareWindow_ = nullptr;
    // The sound, made in the background until the game has asked for what it needs.
    engine::BackgroundAudioEngine* startingAudio_ = nullptr;
    std::unique_ptr<engine::SdlGraphicsProbe> graphicsProbe_;
    std::unique_ptr<engine::PicturePrefetch> prefetch_;
    // The list the last start left, read once: it is read ahead from and compared at the end.
    std::vector<engine::PicturePrefetch::File> prefetchListed_;
    bool prefetched_ = false;
    std::unique_ptr<GameHost> host_;
    bool ended_ = false;
    bool firstFrameReported_ = false;
    bool firstPictureReported_ = false;
    double lastFrameTime_ = 0;
    // The boundary the last frame of the window slept to.
    std::chrono::steady_clock::time_point nextFrameAt_{};
};

}  // namespace tallyhaven::app
