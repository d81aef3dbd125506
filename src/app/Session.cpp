#include "app/Session.h"

#include <time.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/audio/BackgroundAudioEngine.h"
#include "engine/audio/SdlAudioEngine.h"
#include "engine/audio/SilentAudioEngine.h"
#include "engine/core/Clock.h"
#include "engine/display/PicturePrefetch.h"
#include "engine/display/Stage.h"
#include "engine/display/TextureData.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/platform/Runtime.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/SdlGraphicsProbe.h"
#include "engine/render/SoftwareWindowRenderer.h"
#include "engine/render/WindowRenderer.h"

namespace tallyhaven::app {

Session::Session(SessionConfig config) : config_(std::move(config)) {
    HostBackend backend;
    if (config_.clockStart) {
        auto manual = std::make_unique<engine::ManualClock>(*config_.clockStart);
        manualClock_ = manual.get();
        backend.clock = std::move(manual);
    } else {
        backend.clock = std::make_unique<engine::SystemClock>();
    }

    if (config_.headless) {
        auto headless = std::make_unique<engine::HeadlessPlatform>(config_.device);
        headlessPlatform_ = headless.get();
        backend.platform = std::move(headless);
        auto offscreen =
            std::make_unique<engine::OffscreenRenderer>(config_.device.width, config_.device.height);
        offscreen_ = offscreen.get();
        backend.renderer = std::move(offscreen);
    } else {
        // The pictures the last start asked for are read while the window opens.
        auto sdl = std::make_unique<engine::SdlPlatform>(config_.device, "Tallyhaven", [this] {
            prefetchListed_ = engine::PicturePrefetch::recorded(config_.dataDir, prefetchBuild(),
                                                                outputName(config_.device));
            prefetch_ = std::make_unique<engine::PicturePrefetch>(config_.assetDir, prefetchListed_);
        });
        sdlPlatform_ = sdl.get();
        backend.platform = std::move(sdl);
        backend.renderer = windowRenderer();
    }
    if (const char* show = std::getenv("TALLYHAVEN_SHOW_DAMAGE"); show && *show && std::string(show) != "0")
        backend.renderer->setShowDamage(true);
    if (config_.headless || config_.silentAudio)
        backend.audio = std::make_unique<engine::SilentAudioEngine>(*backend.clock);
    else {
        // The window opens and the game starts while the sound card opens and the music decodes.
        auto audio = std::make_unique<engine::BackgroundAudioEngine>(
            *backend.clock,
            [&clock = *backend.clock] { return std::make_unique<engine::SdlAudioEngine>(clock); });
        startingAudio_ = audio.get();
        backend.audio = std::move(audio);
    }
    backend.dataDir = config_.dataDir;
    backend.assetDir = config_.assetDir;
    backend.seed = config_.seed;
    lastFrameTime_ = backend.clock->now();
    host_ = std::make_unique<GameHost>(std::move(backend));
}

Session::~Session() = default;

std::string Session::prefetchBuild() const {
    // Another build may ship other pictures; another install, other files.
    return std::string(TALLYHAVEN_VERSION) + " " + config_.assetDir.string();
}

std::string Session::outputName(engine::PixelSize size) {
    return std::to_string(size.width) + "x" + std::to_string(size.height);
}

void Session::finishPrefetch() {
    prefetched_ = true;
    // Parts made for the window the game asked for; one of another size makes other parts.
    engine::PicturePrefetch::List list{prefetchBuild(), outputName(config_.device), {}};
    for (const auto& [name, pixels] : prefetch_->asked()) {
        engine::PicturePrefetch::File file{name, {}};
        if (const auto image = pixels.lock(); image && softwareWindow_)
            file.reductions = image->reducedParts();
        // The same parts in the same order each time, so an unchanged start writes nothing.
        std::sort(file.reductions.begin(), file.reductions.end());
        list.files.push_back(std::move(file));
    }
    prefetch_->finish();
    if (list.files != prefetchListed_) engine::PicturePrefetch::record(config_.dataDir, list);
}

std::unique_ptr<engine::Renderer> Session::softwareWindow(bool showDamage) {
    // Drawing in memory and sending the display server only the changed rectangles beats a
    // rasteriser on the processor that copies the whole window for every frame.
    std::unique_ptr<engine::Renderer> renderer;
    softwareWindow_ = nullptr;
    const auto out = sdlPlatform_->outputSize();
    if (engine::SoftwareWindowRenderer::canDrawInto(sdlPlatform_->window()) && out.width > 0 &&
        out.height > 0) {
        auto soft =
            std::make_unique<engine::SoftwareWindowRenderer>(sdlPlatform_->window(), out.width, out.height);
        softwareWindow_ = soft.get();
        renderer = std::move(soft);
    } else {
        renderer = std::make_unique<engine::WindowRenderer>(sdlPlatform_->window());
    }
    renderer->setDamageTracking(true);
    renderer->setShowDamage(showDamage);
    return renderer;
}

std::unique_ptr<engine::Renderer> Session::windowRenderer() {
    using Gpu = engine::SdlGraphicsProbe::Gpu;
    if (engine::SdlGraphicsProbe::recorded(config_.dataDir) == Gpu::HARDWARE) {
        auto window = std::make_unique<engine::WindowRenderer>(sdlPlatform_->window());
        if (!window->isSoftwareGl()) return window;
        // The machine changed since: its GPU is a rasteriser on the processor now.
        window.reset();
        engine::SdlGraphicsProbe::record(config_.dataDir, Gpu::SOFTWARE);
    }
    // No GPU known: drawing in memory starts at once; whether there is one is asked after the
    // first frame, for the next start.
    graphicsProbe_ = std::make_unique<engine::SdlGraphicsProbe>();
    return softwareWindow(false);
}

void Session::watchGraphicsProbe() {
    if (!graphicsProbe_->running()) {
        std::error_code ec;
        const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
        if (ec || !graphicsProbe_->start(self)) graphicsProbe_.reset();
        return;
    }
    const auto gpu = graphicsProbe_->poll();
    if (!gpu) return;
    if (*gpu != engine::SdlGraphicsProbe::Gpu::UNKNOWN)
        engine::SdlGraphicsProbe::record(config_.dataDir, *gpu);
    graphicsProbe_.reset();
}

void Session::frame() {
    if (ended_) return;
    bool redraw = false;
    if (sdlPlatform_) {
        std::vector<engine::PointerInput> pointers;
        const auto news = sdlPlatform_->pollEvents(pointers);
        if (news.deviceReset) renderer().handleDeviceReset();
        // A window shown again, resized or toggled to full screen is drawn whole.
        if (news.exposed) renderer().invalidatePicture();
        if (softwareWindow_ && !softwareWindow_->outputMatches()) {
            const bool showDamage = renderer().showsDamage();
            host_->replaceRenderer([&] { return softwareWindow(showDamage); });
        }
        redraw = news.exposed || news.deviceReset;
        for (const auto& p : pointers) runtime().enqueuePointer(p, renderer());
        for (const auto& w : sdlPlatform_->takeWheels()) runtime().scrollAt(w, renderer());
    }
    if (manualClock_) manualClock_->advance(frameMs());
    const double now = runtime().clock().now();
    // A virtual frame lasts exactly one frame: the difference of two large clock readings would
    // wobble in its last digits and let a tween end a frame late.
    const double passed = manualClock_ ? frameMs() : now - lastFrameTime_;
    lastFrameTime_ = now;
    host_->step(passed);
    if (sdlPlatform_) drawOrWait(redraw);
    if (prefetch_ && !prefetched_ && host_->gameEntered()) finishPrefetch();
    if (graphicsProbe_ && host_->gameEntered()) watchGraphicsProbe();
    // The game has asked for every sound it plays.
    if (startingAudio_ && host_->gameEntered()) {
        startingAudio_->finishStarting();
        startingAudio_ = nullptr;
    }
    if (config_.reportFirstFrameFrom && !firstFrameReported_) reportFirstFrame();
    if (platform().quitRequested())
        quit();
    else
        host_->restartIfAsked();
}

void Session::frames(int n) {
    for (int i = 0; i < n && !ended_; ++i) frame();
}

void Session::runLive() {
    while (!ended_) frame();
}

void Session::runFor(double ms) {
    if (manualClock_) {
        // Whole frames; a wait shorter than a frame still runs one.
        const int n = std::max(1, static_cast<int>(std::ceil(ms / frameMs() - 1e-9)));
        frames(n);
        return;
    }
    const double until = runtime().clock().now() + ms;
    while (!ended_ && runtime().clock().now() < until) frame();
}

void Session::touch(Phase phase, double x, double y) {
    // A scripted finger lands on the screen as a real one does: what the native layer shows over
    // the game (an interstitial, say) takes it first.
    using P = engine::PointerInput::Phase;
    renderer().fitViewport(runtime().stage()->stageWidth(), runtime().stage()->stageHeight());
    const engine::Point out = renderer().stageToOutput(x, y);
    runtime().enqueuePointer({0,
                              phase == Phase::Began   ? P::Began
                              : phase == Phase::Moved ? P::Moved
                                                      : P::Ended,
                              out.x, out.y},
                             renderer());
    frame();
}

void Session::drawOrWait(bool forced) {
    const bool drew = host_->drawIfChanged(forced);
    // The frames that build the game screen go on at once: nothing waits for them but the player.
    if (!host_->gameEntered()) return;
    // A GPU window's present waited for the display's refresh: the frame is over.
    if (drew && !softwareWindow_ && !renderer().lastDamage().empty()) {
        nextFrameAt_ = std::chrono::steady_clock::now();
        return;
    }
    // Otherwise (a window drawn in memory has no refresh to wait on, and a frame with nothing to
    // show has nothing to wait for) the frame sleeps once, to the next boundary of a steady beat.
    waitForNextFrame();
}

void Session::waitForNextFrame() {
    using namespace std::chrono;
    const auto period = duration_cast<steady_clock::duration>(duration<double, std::milli>(frameMs()));
    const auto now = steady_clock::now();
    nextFrameAt_ += period;
    // A frame that took longer than its time goes on at once, and the beat starts again from it;
    // after a wait of another kind (or none before) the next boundary is a whole frame away.
    if (nextFrameAt_ <= now) {
        nextFrameAt_ = now;
        return;
    }
    if (nextFrameAt_ > now + period) nextFrameAt_ = now + period;
    const auto ns = duration_cast<nanoseconds>(nextFrameAt_.time_since_epoch()).count();
    // steady_clock is CLOCK_MONOTONIC: the boundary is slept to as it is, not as a length of time
    // measured again after the work of the frame.
    const timespec at{static_cast<time_t>(ns / 1000000000), static_cast<long>(ns % 1000000000)};
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &at, nullptr) == EINTR) {
    }
}

void Session::reportFirstFrame() {
    const auto since = [this] {
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() -
                                                         *config_.reportFirstFrameFrom)
            .count();
    };
    if (!firstPictureReported_ && host_->drawnSinceStep()) {
        firstPictureReported_ = true;
        std::fprintf(stderr, "first picture: %.2f ms\n", since());
    }
    if (!host_->gameEntered()) return;
    host_->ensureDrawn();
    firstFrameReported_ = true;
    std::fprintf(stderr, "first frame of the game screen: %.2f ms\n", since());
}

bool Session::screenshot(const std::string& file) {
    if (!offscreen_) {
        // A window's picture is drawn again offscreen, at the device size, from the same stages.
        engine::OffscreenRenderer picture(config_.device.width, config_.device.height);
        runtime().render(picture);
        return picture.savePng(file);
    }
    host_->ensureDrawn();
    return offscreen_->savePng(file);
}

std::uint32_t Session::pixelAt(double gameX, double gameY) {
    if (!offscreen_) return 0;
    host_->ensureDrawn();
    renderer().fitViewport(runtime().stage()->stageWidth(), runtime().stage()->stageHeight());
    const auto& vp = renderer().viewport();
    const double s = renderer().viewportScale();
    return offscreen_->readPixel(static_cast<int>(vp.x + gameX * s), static_cast<int>(vp.y + gameY * s));
}

void Session::deactivate() {
    platform().setActive(false);
    frame();
}

void Session::activate() {
    platform().setActive(true);
    frame();
}

void Session::quit() {
    if (ended_) return;
    platform().dispatchEventWith(engine::Platform::EXITING);
    ended_ = true;
}

void Session::kill() {
    ended_ = true;
}

}  // namespace tallyhaven::app
