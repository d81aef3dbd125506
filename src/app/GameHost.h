#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <tuple>

#include "engine/ads/SimulatedAds.h"

namespace engine {
class AudioEngine;
class Clock;
class Platform;
class Renderer;
class Runtime;
class TimerScheduler;
}  // namespace engine

namespace tallyhaven {
class Main;
class GameDisplay;
}  // namespace tallyhaven

namespace tallyhaven::app {

// What one platform gives the game: its device, clock, drawing target and sound, with where the
// store and the assets live. The shell of each platform fills one in (the desktop's Session: a
// window or headless; the page's WebGame: the browser) and hands it to the host, which owns it.
struct HostBackend {
    std::unique_ptr<engine::Clock> clock;
    std::unique_ptr<engine::Platform> platform;
    std::unique_ptr<engine::Renderer> renderer;
    std::unique_ptr<engine::AudioEngine> audio;
    std::filesystem::path dataDir;
    std::filesystem::path assetDir;
    std::uint64_t seed = 1;
    // The words of the simulated network's house ads (the host gives them the game's body font).
    engine::SimulatedAds::Look adLook;
};

// The game on a backend, the same on every platform: the timers, the runtime, the simulated ads
// and the game's entry object, the game started again on request, and a picture drawn only when
// it would differ from the last one. The shells keep only what their platform does differently
// (where input comes from, how a frame waits, what follows a save).
class GameHost {
  public:
    explicit GameHost(HostBackend backend);
    ~GameHost();
    GameHost(const GameHost&) = delete;
    GameHost& operator=(const GameHost&) = delete;

    engine::Runtime& runtime() const { return *runtime_; }
    engine::Platform& platform() const { return *backend_.platform; }
    const engine::Clock& clock() const { return *backend_.clock; }
    engine::AudioEngine& audio() const { return *backend_.audio; }
    engine::AdsExtension& ads() const { return *ads_; }
    engine::Renderer& renderer() const { return *backend_.renderer; }
    Main& main() const { return *main_; }
    // The game screen once it exists (from the second frame on).
    GameDisplay* gameDisplay() const;
    // The game screen is built, shown and started: until then the frames build it.
    bool gameEntered() const;

    // A new drawing target in place of the old one (a window drawn in memory after a resize). The
    // old one lets go of the window before `make` makes the new one.
    void replaceRenderer(const std::function<std::unique_ptr<engine::Renderer>()>& make);

    // The game's part of a frame: sound, then the runtime, `passedMs` after the last one.
    void step(double passedMs);

    // The game starts again from the beginning on the same runtime and store, as after closing
    // and opening it but with no orderly end (nothing is saved); the next picture is drawn whole.
    void restartGame();
    // Does that when the game asked for it (Platform::requestRestart); true when it did.
    bool restartIfAsked();
    int gameStarts() const { return gameStarts_; }

    // Draws the current frame.
    void draw();
    // Draws unless this frame was drawn already.
    void ensureDrawn();
    bool drawnSinceStep() const { return drawnSinceStep_; }
    // Draws only when something on either layer changed, or the output's size or the main layer's
    // running, since the last picture (or when `forced`); true when it drew.
    bool drawIfChanged(bool forced);

  private:
    HostBackend backend_;
    std::unique_ptr<engine::TimerScheduler> scheduler_;
    std::unique_ptr<engine::Runtime> runtime_;
    std::unique_ptr<engine::AdsExtension> ads_;
    std::unique_ptr<Main> main_;
    int gameStarts_ = 1;
    bool drawnSinceStep_ = false;
    std::tuple<std::uint64_t, std::uint64_t, bool, int, int> lastPicture_{};
};

}  // namespace tallyhaven::app
