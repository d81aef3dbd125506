#include "engine/render/X11ShmPresenter.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <poll.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <chrono>
#include <cstring>
#include <string>

namespace engine {

namespace {

// Xlib tells of a refused request through one handler for the whole process, which carries no
// data of its own: while the attach is checked the refusal is noted here, and the handler that was
// there before is put back at once.
bool attachRefused = false;

int noteRefusal(Display*, XErrorEvent*) {
    attachRefused = true;
    return 0;
}

// Memory can only be shared with a server on this machine: a display named ":N" or "unix:N".
bool localDisplay(const char* name) {
    if (!name) return false;
    const std::string n = name;
    return n.rfind(":", 0) == 0 || n.rfind("unix:", 0) == 0;
}

// Longest wait for the server's word that it read a picture: far longer than it takes.
constexpr int READ_AT_MOST_MS = 250;

}  // namespace

struct X11ShmPresenter::Impl {
    Display* display = nullptr;
    Window window = 0;
    GC gc = nullptr;
    XImage* image = nullptr;
    XShmSegmentInfo segment{};
    bool attached = false;
    int completionType = 0;

    ~Impl() {
        if (attached) XShmDetach(display, &segment);
        if (gc) XFreeGC(display, gc);
        if (image) {
            image->data = nullptr;  // the shared memory is let go of below, not freed as Xlib's own
            XDestroyImage(image);
        }
        if (display) XCloseDisplay(display);
        if (segment.shmaddr && segment.shmaddr != reinterpret_cast<char*>(-1)) shmdt(segment.shmaddr);
    }
};

std::unique_ptr<X11ShmPresenter> X11ShmPresenter::open(SDL_Window* window, int width, int height) {
    if (!window || width <= 0 || height <= 0) return nullptr;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return nullptr;
    const char* name = DisplayString(info.info.x11.display);
    if (!localDisplay(name)) return nullptr;

    auto impl = std::make_unique<Impl>();
    impl->display = XOpenDisplay(name);
    if (!impl->display) return nullptr;
    Display* d = impl->display;
    impl->window = info.info.x11.window;
    if (XShmQueryExtension(d) != True) return nullptr;

    XWindowAttributes attributes;
    if (!XGetWindowAttributes(d, impl->window, &attributes)) return nullptr;
    const Visual* v = attributes.visual;
    // The renderer's words are 0xAARRGGBB: the window must take them as they are.
    if (attributes.depth != 24 || !v || v->red_mask != 0xFF0000 || v->green_mask != 0xFF00 ||
        v->blue_mask != 0xFF)
        return nullptr;
    impl->image = XShmCreateImage(d, attributes.visual, unsigned(attributes.depth), ZPixmap, nullptr,
                                  &impl->segment, unsigned(width), unsigned(height));
    if (!impl->image || impl->image->bits_per_pixel != 32 || impl->image->byte_order != LSBFirst)
        return nullptr;

    const std::size_t bytes = std::size_t(impl->image->bytes_per_line) * std::size_t(height);
    impl->segment.shmid = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
    if (impl->segment.shmid < 0) return nullptr;
    impl->segment.shmaddr = static_cast<char*>(shmat(impl->segment.shmid, nullptr, 0));
    if (impl->segment.shmaddr == reinterpret_cast<char*>(-1)) {
        shmctl(impl->segment.shmid, IPC_RMID, nullptr);
        return nullptr;
    }
    impl->image->data = impl->segment.shmaddr;
    impl->segment.readOnly = True;  // the server only reads the picture

    attachRefused = false;
    XErrorHandler before = XSetErrorHandler(noteRefusal);
    const bool sent = XShmAttach(d, &impl->segment) == True;
    XSync(d, False);
    XSetErrorHandler(before);
    // The segment goes away once both sides have let go of it, even if the process is killed.
    shmctl(impl->segment.shmid, IPC_RMID, nullptr);
    if (!sent || attachRefused) return nullptr;
    impl->attached = true;

    impl->gc = XCreateGC(d, impl->window, 0, nullptr);
    if (!impl->gc) return nullptr;
    impl->completionType = XShmGetEventBase(d) + ShmCompletion;
    return std::unique_ptr<X11ShmPresenter>(new X11ShmPresenter(std::move(impl), width, height));
}

X11ShmPresenter::X11ShmPresenter(std::unique_ptr<Impl> impl, int width, int height)
    : impl_(std::move(impl)), width_(width), height_(height) {}

X11ShmPresenter::~X11ShmPresenter() = default;

void* X11ShmPresenter::pixels() const {
    return impl_->image->data;
}

int X11ShmPresenter::pitch() const {
    return impl_->image->bytes_per_line;
}

void X11ShmPresenter::show(const std::vector<Area>& areas) {
    std::size_t last = areas.size();
    for (std::size_t i = 0; i < areas.size(); ++i)
        if (areas[i].width > 0 && areas[i].height > 0) last = i;
    if (last == areas.size()) return;
    for (std::size_t i = 0; i <= last; ++i) {
        const Area& a = areas[i];
        if (a.width <= 0 || a.height <= 0) continue;
        // Requests are read in order: the word that the last was read covers all of them.
        XShmPutImage(impl_->display, impl_->window, impl_->gc, impl_->image, a.x, a.y, a.x, a.y,
                     unsigned(a.width), unsigned(a.height), i == last ? True : False);
    }
    XFlush(impl_->display);
    ++pending_;
}

void X11ShmPresenter::waitUntilRead() {
    using Clock = std::chrono::steady_clock;
    XEvent event;
    const Clock::time_point giveUp = Clock::now() + std::chrono::milliseconds(READ_AT_MOST_MS);
    while (pending_ > 0) {
        if (XCheckTypedEvent(impl_->display, impl_->completionType, &event)) {
            --pending_;
            continue;
        }
        // A put the server refused never gets its word: the game is not held up for ever by it.
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(giveUp - Clock::now()).count();
        if (left <= 0) {
            pending_ = 0;
            return;
        }
        pollfd connection{ConnectionNumber(impl_->display), POLLIN, 0};
        poll(&connection, 1, int(left));
    }
}

}  // namespace engine
