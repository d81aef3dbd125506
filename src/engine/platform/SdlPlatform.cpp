#include "engine/platform/SdlPlatform.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <poll.h>

#include <stdexcept>

namespace engine {

SdlPlatform::SdlPlatform(PixelSize screen, const std::string& title,
                         const std::function<void()>& videoStarted)
    : screen_(screen) {
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        throw std::runtime_error(std::string("cannot start the video system: ") + SDL_GetError());
    if (videoStarted) videoStarted();
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, screen.width,
                               screen.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        std::string err = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw std::runtime_error("cannot open a window: " + err);
    }
    SDL_SetWindowMinimumSize(window_, 320, 180);
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window_, &info) == SDL_TRUE && info.subsystem == SDL_SYSWM_X11) {
        xDisplay_ = info.info.x11.display;
        xConnection_ = ConnectionNumber(info.info.x11.display);
    }
}

SdlPlatform::~SdlPlatform() {
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

bool SdlPlatform::openURL(const std::string& url) {
    return SDL_OpenURL(url.c_str()) == 0;
}

void SdlPlatform::writeClipboardText(const std::string& text, std::function<void(bool)> done) {
    const bool written = SDL_SetClipboardText(text.c_str()) == 0;
    if (done) done(written);
}

void SdlPlatform::readClipboardText(std::function<void(std::optional<std::string>)> done) {
    std::optional<std::string> text;
    // SDL answers an empty string both for an empty clipboard and for a failure.
    if (SDL_HasClipboardText() == SDL_TRUE) {
        if (char* raw = SDL_GetClipboardText()) {
            if (*raw) text = std::string(raw);
            SDL_free(raw);
        }
    }
    if (done) done(std::move(text));
}

PixelSize SdlPlatform::outputSize() const {
    int w = 0, h = 0;
    SDL_GetWindowSizeInPixels(window_, &w, &h);
    return {w, h};
}

namespace {
// How long a window manager may take to make the window full screen.
constexpr std::uint32_t FULL_SCREEN_GRACE_MS = 400;
// SDL's pump also does what is not news from the display server (a signal that asks the program
// to end becomes a quit, the screen saver is kept off): it runs at least this often.
constexpr std::uint32_t PUMP_AT_LEAST_MS = 100;
}  // namespace

bool SdlPlatform::pumpNeeded() {
    // A held button is a drag under way: its moves are not left waiting for a look.
    if (!xDisplay_ || pumpAgain_ || mouseDown_) return true;
    if (SDL_TICKS_PASSED(SDL_GetTicks(), lastPumpAt_ + PUMP_AT_LEAST_MS) == SDL_TRUE) return true;
    if (XEventsQueued(xDisplay_, QueuedAlready) > 0) return true;
    pollfd connection{xConnection_, POLLIN, 0};
    return poll(&connection, 1, 0) != 0;
}

void SdlPlatform::toggleFullScreen() {
    fullScreenCheckAt_ = 0;
    if (borderlessFullScreen_) {
        borderlessFullScreen_ = false;
        SDL_SetWindowBordered(window_, SDL_TRUE);
        SDL_SetWindowSize(window_, windowedW_, windowedH_);
        SDL_SetWindowPosition(window_, windowedX_, windowedY_);
        return;
    }
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    if (!full) {
        SDL_GetWindowPosition(window_, &windowedX_, &windowedY_);
        SDL_GetWindowSize(window_, &windowedW_, &windowedH_);
    }
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    // Full screen is the window manager's to grant; where there is none, nothing happens.
    if (!full) {
        fullScreenConfirmed_ = false;
        fullScreenCheckAt_ = SDL_GetTicks() + FULL_SCREEN_GRACE_MS;
    }
}

void SdlPlatform::checkFullScreen(WindowNews& news) {
    if (!fullScreenCheckAt_ || SDL_TICKS_PASSED(SDL_GetTicks(), fullScreenCheckAt_) == SDL_FALSE) return;
    fullScreenCheckAt_ = 0;
    // SDL takes the new size as granted at once; only the system's own word that the window moved
    // or changed its size tells that a window manager did it.
    if (fullScreenConfirmed_) return;
    SDL_Rect bounds;
    if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window_), &bounds) != 0) return;
    // No window manager took it up: cover the display with a borderless window instead.
    SDL_SetWindowFullscreen(window_, 0);
    SDL_SetWindowBordered(window_, SDL_FALSE);
    SDL_SetWindowPosition(window_, bounds.x, bounds.y);
    SDL_SetWindowSize(window_, bounds.w, bounds.h);
    SDL_RaiseWindow(window_);
    borderlessFullScreen_ = true;
    news.exposed = true;
}

SdlPlatform::WindowNews SdlPlatform::pollEvents(std::vector<PointerInput>& pointers) {
    WindowNews news;
    // Window coordinates of mouse events are in window points; the drawing is in pixels.
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    const PixelSize px = outputSize();
    const double sx = ww > 0 ? static_cast<double>(px.width) / ww : 1;
    const double sy = wh > 0 ? static_cast<double>(px.height) / wh : 1;

    // At most one pump a frame, and only when the display server has something: SDL_PollEvent
    // would pump again for every event taken and once more to find the queue empty. What SDL
    // queues by itself (the window events of our own calls) is taken without a pump.
    if (pumpNeeded()) {
        SDL_PumpEvents();
        lastPumpAt_ = SDL_GetTicks();
    }
    SDL_Event batch[32];
    int taken = 0, events = 0;
    while ((taken = SDL_PeepEvents(batch, 32, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT)) > 0) {
        events += taken;
        for (int i = 0; i < taken; ++i) handle(batch[i], pointers, news, sx, sy, px);
    }
    pumpAgain_ = events > 0;
    checkFullScreen(news);
    return news;
}

void SdlPlatform::handle(const SDL_Event& e, std::vector<PointerInput>& pointers, WindowNews& news, double sx,
                         double sy, PixelSize px) {
    using P = PointerInput::Phase;
    switch (e.type) {
        case SDL_QUIT:
            requestQuit();
            break;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            news.deviceReset = true;
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            setActive(false);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            setActive(true);
            break;
        case SDL_APP_TERMINATING:
            requestQuit();
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_LOST:
                case SDL_WINDOWEVENT_MINIMIZED:
                    setActive(false);
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                case SDL_WINDOWEVENT_RESTORED:
                    setActive(true);
                    break;
                case SDL_WINDOWEVENT_CLOSE:
                    requestQuit();
                    break;
                case SDL_WINDOWEVENT_MOVED:
                    fullScreenConfirmed_ = true;
                    break;
                case SDL_WINDOWEVENT_EXPOSED:
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    news.exposed = true;
                    dispatchEventWith(RESIZE);
                    break;
                default:
                    break;
            }
            break;
        case SDL_KEYDOWN:
            if (e.key.repeat) break;
            if (e.key.keysym.sym == SDLK_F11) toggleFullScreen();
            if (e.key.keysym.sym == SDLK_ESCAPE) dispatchEventWith(BACK);
            break;
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
            // A touchpad reports fractions of a line; SDL rounds them away in `y`.
            double lines = e.wheel.preciseY;
            if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) lines = -lines;
            int mx = 0, my = 0;
            SDL_GetMouseState(&mx, &my);
            // The wheel turned away from the player shows what lies above: the content moves down.
            if (lines != 0) wheels_.push_back({mx * sx, my * sy, -lines});
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            mouseDown_ = true;
            SDL_CaptureMouse(SDL_TRUE);
            pointers.push_back({0, P::Began, e.button.x * sx, e.button.y * sy});
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
            pointers.push_back({0, P::Moved, e.motion.x * sx, e.motion.y * sy});
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseDown_)
                break;
            mouseDown_ = false;
            SDL_CaptureMouse(SDL_FALSE);
            pointers.push_back({0, P::Ended, e.button.x * sx, e.button.y * sy});
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const P phase = e.type == SDL_FINGERDOWN ? P::Began
                            : e.type == SDL_FINGERUP ? P::Ended
                                                     : P::Moved;
            // Touch ids start after the mouse's 0; SDL finger ids are arbitrary 64-bit values.
            const int id = 1 + static_cast<int>(e.tfinger.fingerId & 0x3fffffff);
            pointers.push_back({id, phase, e.tfinger.x * px.width, e.tfinger.y * px.height});
            break;
        }
        default:
            break;
    }
}

}  // namespace engine
