#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/Session.h"
#include "support/TempDir.h"

namespace engine {
class DisplayObject;
class SimulatedAds;
}  // namespace engine

namespace tallyhaven::testing {

// The real game on the headless backend: a manual clock, a seeded random source, a store in a
// temporary folder and the recording audio engine. Tests touch it at game coordinates through the
// real hit testing, run time forward, restart it on the same store and look at its pixels.
class GameHarness {
  public:
    struct Options {
        engine::PixelSize device{1920, 1080};
        double clockStart = 1'767'225'600'000;  // 2026-01-01 00:00 UTC
        std::uint64_t seed = 42;
        int fps = 60;
        // The simulated ad network delivers nothing unless a test asks for it, so an interstitial
        // card never covers the game in the middle of a test by surprise.
        bool adsFill = false;
        // Plays a browser that clears unvisited sites (WebKit in a tab): the device wants the
        // home-screen advice until the game has given it, and remembers that across restarts.
        bool advisesHomeScreen = false;
    };

    GameHarness();
    explicit GameHarness(Options options);
    ~GameHarness();

    app::Session& session() const { return *session_; }
    engine::Runtime& runtime() const;
    GameDisplay& game() const;
    double now() const;
    engine::SimulatedAds& ads() const;

    void frames(int n);
    void runFor(double ms);
    // A tap as a player makes it. Like down(), it waits until the game takes touches again when a
    // touch has just closed something (see quickTap for one that does not wait).
    void tap(double x, double y);
    // A tap at once, however soon after the last one.
    void quickTap(double x, double y);
    // Taps the middle of an object on the screen, through the real hit testing.
    void tapOn(const engine::DisplayObject& object);
    void quickTapOn(const engine::DisplayObject& object);
    // A finger that just closed something comes down again only once the game takes touches again.
    void down(double x, double y);
    void move(double x, double y);
    void up(double x, double y);
    void deactivate();
    void activate();

    // Ends the run in order (as closing the window) and starts a new one on the same store,
    // `awayMs` later on the clock.
    void restart(double awayMs = 0);
    // Ends the run with no orderly step (as the system killing the app) and starts a new one.
    void killAndRestart(double awayMs = 0);

    // How many times the game started the sound with that identifier ("sound_click1") since the
    // run began or the log was last cleared.
    int plays(const std::string& soundId) const;
    void clearSounds();

    // The layout check (LayoutCheck) over the screen as it stands: the game area of the main layer
    // and the native layer (the house ads); "" when every text is in its place.
    std::string layoutReport() const;
    // The same, one message a fault.
    std::vector<std::string> layoutFaults() const;

    std::uint32_t pixel(double x, double y);
    bool screenshot(const std::string& path);
    const std::filesystem::path& dataDir() const { return dir_.path(); }
    std::filesystem::path storePath() const;

  private:
    void startSession(double clockStart);
    void endSession();
    Options options_;
    TempDir dir_;
    std::unique_ptr<app::Session> session_;
};

// Where the game's assets are in the source tree.
std::filesystem::path assetDir();

}  // namespace tallyhaven::testing
