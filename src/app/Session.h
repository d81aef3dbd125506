#pragma once
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <tuple>

#include "app/Script.h"
#include "engine/platform/Platform.h"

namespace engine {
class AdsExtension;
class AudioEngine;
class Clock;
class ManualClock;
class OffscreenRenderer;
class Renderer;
class Runtime;
class SoftwareWindowRenderer;
class SdlGraphicsProbe;
class SdlPlatform;
class HeadlessPlatform;
class TimerScheduler;
}  // namespace engine

namespace tallyhaven {
class Main;
class GameDisplay;
}  // namespace tallyhaven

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
    // When set, the time from this moment to the first drawn frame of the game screen is written
    // to stderr (for measuring start-up).
    std::optional<std::chrono::steady_clock::time_point> reportFirstFrameFrom;
};

// One run of the game on a backend: the device, clock, renderer, audio and ads, the runtime and
// the game's entry object. Scripts, tests and the live loop all drive the game through it.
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
    void restartGame();
    int gameStarts() const { return gameStarts_; }

    bool ended() const { return ended_; }
    double frameMs() const { return 1000.0 / config_.fps; }
    const SessionConfig& config() const { return config_; }
    engine::Runtime& runtime() const { return *runtime_; }
    engine::Platform& platform() const;
    engine::AudioEngine& audio() const { return *audio_; }
    engine::AdsExtension& ads() const { return *ads_; }
    engine::Renderer& renderer() const { return *renderer_; }
    engine::ManualClock* manualClock() const { return manualClock_.get(); }
    Main& main() const { return *main_; }
    // The game screen once it exists (from the second frame on).
    GameDisplay* gameDisplay() const;
    // Draws the current frame and gives the pixel 0xRRGGBB at game coordinates (headless only).
    std::uint32_t pixelAt(double gameX, double gameY);

  private:
    void drawFrame();
    void reportFirstFrame();
    // Live: draws only when something on either layer changed since the last picture, and otherwise
    // waits out the frame instead of drawing the same picture again.
    void drawOrWait(bool forced);
    // A window on a machine without a GPU is drawn in memory; made anew for a new window size.
    void useSoftwareWindow();
    // The window's renderer as the last run found the GPU; a probe is started when none is known.
    void startWindowRenderer();
    // Starts the probe after a drawn frame, and keeps its answer once it has one.
    void watchGraphicsProbe();
    SessionConfig config_;
    std::unique_ptr<engine::ManualClock> manualClock_;
    std::unique_ptr<engine::Clock> systemClock_;
    std::unique_ptr<engine::HeadlessPlatform> headlessPlatform_;
    std::unique_ptr<engine::SdlPlatform> sdlPlatform_;
    std::unique_ptr<engine::Renderer> renderer_;
    engine::OffscreenRenderer* offscreen_ = nullptr;
    engine::SoftwareWindowRenderer* softwareWindow_ = nullptr;
    std::unique_ptr<engine::SdlGraphicsProbe> graphicsProbe_;
    std::unique_ptr<engine::AudioEngine> audio_;
    std::unique_ptr<engine::TimerScheduler> scheduler_;
    std::unique_ptr<engine::AdsExtension> ads_;
    std::unique_ptr<engine::Runtime> runtime_;
    std::unique_ptr<Main> main_;
    bool ended_ = false;
    int gameStarts_ = 1;
    bool drawnSinceFrame_ = false;
    bool firstFrameReported_ = false;
    double lastFrameTime_ = 0;
    std::tuple<std::uint64_t, std::uint64_t, bool, int, int> lastPicture_{};
};

}  // namespace tallyhaven::app
