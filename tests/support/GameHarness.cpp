/*
 * Drives one app::Session at a time over a temporary folder and a set of options that both outlive
 * it, so a later run finds the store the earlier one left. Construction and both kinds of restart
 * build the session through startSession, and a restart first carries over the clock and the
 * device's memory. Touches go to the session at plain coordinates, and object taps first turn an
 * object's global bounds into such a point. Queries read the live session, so references obtained
 * before a restart must be fetched again after it.
 */
#include "support/GameHarness.h"

#include <algorithm>
#include <stdexcept>

#include "engine/ads/SimulatedAds.h"
#include "engine/audio/SilentAudioEngine.h"
#include "engine/display/ScrollContainer.h"
#include "engine/display/Stage.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/platform/Runtime.h"
#include "game/GameDisplay.h"
#include "support/LayoutCheck.h"

namespace tallyhaven::testing {

std::filesystem::path assetDir() {
    return TALLYHAVEN_SOURCE_ASSETS;
}

GameHarness::GameHarness() : GameHarness(Options{}) {}

GameHarness::GameHarness(Options options) : options_(options) {
    startSession(options_.clockStart);
}

GameHarness::~GameHarness() = default;

// The ad and platform settings live in the session's own objects, so they are applied anew for
// each run, and before the first frames so that the game starts under them.
void GameHarness::startSession(double clockStart) {
    app::SessionConfig c;
    c.headless = true;
    c.device = options_.device;
    c.dataDir = dir_.path();
    c.assetDir = assetDir();
    c.clockStart = clockStart;
    c.fps = options_.fps;
    c.seed = options_.seed;
    c.silentAudio = true;
    session_ = std::make_unique<app::Session>(c);
    ads().setNoFill(!options_.adsFill);
    // The cast is unchecked and relies on `headless` being set above.
    static_cast<engine::HeadlessPlatform&>(session_->platform())
        .setAdvisesHomeScreen(options_.advisesHomeScreen);
    // The root scene builds the screens on its second frame.
    session_->frames(2);
    // game() dereferences this pointer without a check, so a failed start stops here.
    if (!session_->gameDisplay()) throw std::logic_error("GameHarness: the game screen did not start");
}

engine::Runtime& GameHarness::runtime() const {
    return session_->runtime();
}

GameDisplay& GameHarness::game() const {
    return *session_->gameDisplay();
}

double GameHarness::now() const {
    return session_->runtime().clock().now();
}

engine::SimulatedAds& GameHarness::ads() const {
    return dynamic_cast<engine::SimulatedAds&>(session_->ads());
}

void GameHarness::frames(int n) {
    session_->frames(n);
}
void GameHarness::runFor(double ms) {
    session_->runFor(ms);
}
void GameHarness::tap(double x, double y) {
    down(x, y);
    up(x, y);
}
// Skips the wait in down() by sending the touch straight to the session; up() never waits.
void GameHarness::quickTap(double x, double y) {
    session_->touch(app::ScriptTarget::Phase::Began, x, y);
    up(x, y);
}
int GameHarness::plays(const std::string& soundId) const {
    auto& audio = static_cast<engine::SilentAudioEngine&>(session_->audio());
    return static_cast<int>(audio.playsOf((assetDir() / "sounds" / (soundId + ".ogg")).string()).size());
}

void GameHarness::clearSounds() {
    static_cast<engine::SilentAudioEngine&>(session_->audio()).clearLog();
}

void GameHarness::tapOn(const engine::DisplayObject& object) {
    // As a player does: a list is first scrolled to show the object whole where it lies out of
    // sight, and the tap lands in the middle of what shows of it.
    bool scrolled = false;
    // Goes from the innermost list outwards and measures the object afresh at each one, so an
    // outer list sees where the inner scroll has put it.
    for (engine::DisplayObject* o = object.parent(); o; o = o->parent()) {
        auto* list = dynamic_cast<engine::ScrollContainer*>(o);
        if (!list) continue;
        // In the list's space its viewport spans 0 to its height, the content shifted by the scroll.
        const auto b = object.bounds(list);
        if (b.y >= 0 && b.bottom() <= list->viewportHeight()) continue;
        // The shortest scroll that brings the nearer edge in: in a viewport 400 high, an object
        // from 450 to 500 gives 500 - 400 = 100 and ends at the bottom edge, while one starting at
        // -30 gives -30.
        const double by = b.y < 0 ? b.y : b.bottom() - list->viewportHeight();
        list->setScrollY(std::clamp(list->scrollY() + by, 0.0, list->maxScrollY()));
        scrolled = true;
    }
    if (scrolled) frames(1);
    // Measured again because scrolling moved it. An object 600 high in a viewport of 400 can't
    // show whole: scrolled to span -200 to 400, it is cut to 0 to 400 and tapped at 200, not at
    // its own middle, 100.
    auto b = object.bounds(nullptr);
    for (const engine::DisplayObject* o = object.parent(); o; o = o->parent())
        if (const auto* list = dynamic_cast<const engine::ScrollContainer*>(o))
            b = b.intersection(list->transformationMatrixTo(nullptr).transformRect(
                {0, 0, list->viewportWidth(), list->viewportHeight()}));
    tap(b.x + b.width / 2, b.y + b.height / 2);
}
// Neither scrolls nor cuts to a viewport, so the object's middle must already be in sight.
void GameHarness::quickTapOn(const engine::DisplayObject& object) {
    const auto b = object.bounds(nullptr);
    quickTap(b.x + b.width / 2, b.y + b.height / 2);
}
// Waiting runs real frames, so this, and tap() with it, can move the game on before the touch
// lands.
void GameHarness::down(double x, double y) {
    while (runtime().touchesSpent()) frames(1);
    session_->touch(app::ScriptTarget::Phase::Began, x, y);
}
void GameHarness::move(double x, double y) {
    session_->touch(app::ScriptTarget::Phase::Moved, x, y);
}
void GameHarness::up(double x, double y) {
    session_->touch(app::ScriptTarget::Phase::Ended, x, y);
}
void GameHarness::deactivate() {
    session_->deactivate();
}
void GameHarness::activate() {
    session_->activate();
}

// The time is read while the old session still holds the clock; the new one starts from it, so
// game time never jumps back to the option's start unless `awayMs` is negative.
void GameHarness::restart(double awayMs) {
    const double t = now();
    session_->quit();
    endSession();
    startSession(t + awayMs);
}

void GameHarness::killAndRestart(double awayMs) {
    const double t = now();
    session_->kill();
    endSession();
    startSession(t + awayMs);
}

// The platform goes with the session, so its answer is saved first. The option only ever turns
// from true to false here, and startSession hands it to the next platform.
void GameHarness::endSession() {
    // What the device keeps of the run beside the store.
    if (!session_->platform().shouldAdviseHomeScreen()) options_.advisesHomeScreen = false;
    session_.reset();
}

// Each layer is checked against its own stage size in its own units, and texts of different layers
// are not compared with each other.
std::vector<std::string> GameHarness::layoutFaults() const {
    auto& rt = runtime();
    // The whole stage: a zoomed game screen covers it with fewer of its own units.
    auto& stage = *rt.stage();
    auto faults = LayoutCheck::faults(stage, {0, 0, stage.stageWidth(), stage.stageHeight()});
    auto& native = *rt.nativeStage();
    for (auto& f : LayoutCheck::faults(native, {0, 0, native.stageWidth(), native.stageHeight()}))
        faults.push_back(std::move(f));
    return faults;
}

std::string GameHarness::layoutReport() const {
    std::string report;
    for (const auto& f : layoutFaults()) report += f + "\n";
    return report;
}

std::uint32_t GameHarness::pixel(double x, double y) {
    return session_->pixelAt(x, y);
}

bool GameHarness::screenshot(const std::string& path) {
    return session_->screenshot(path);
}

std::filesystem::path GameHarness::storePath() const {
    return dir_.path() / (GameDisplay::NAME_FOR_SAVE + ".json");
}

}  // namespace tallyhaven::testing
