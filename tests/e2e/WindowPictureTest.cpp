// The desktop window on an X server of the test's own: what the server shows in the window is,
// pixel for pixel, what a whole redraw of the same screen gives, through pulses, a drag of the
// column, a window laid over it and taken away, a resize and full screen, both with the picture
// shared with the server and with a server that has no shared memory (SDL's copy then).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/Session.h"
#include "engine/platform/Runtime.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/render/SoftwareWindowRenderer.h"
#include "support/FirstStart.h"
#include "support/GameHarness.h"
#include "support/TempDir.h"

// Last: Xlib's macros (None, Bool, Status) would otherwise land in the test framework's headers.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

using namespace tallyhaven;
using tallyhaven::testing::GameHarness;
namespace fs = std::filesystem;

namespace {

bool xvfbInstalled() {
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "");
    for (std::string dir; std::getline(dirs, dir, ':');)
        if (!dir.empty() && access((fs::path(dir) / "Xvfb").c_str(), X_OK) == 0) return true;
    return false;
}

// Xvfb on the first free display number, as big as the game's window; without MIT-SHM when asked,
// as a display on another machine is.
class OwnXServer {
  public:
    explicit OwnXServer(bool sharedMemory) {
        int fds[2];
        if (pipe(fds) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            close(fds[0]);
            const std::string fd = std::to_string(fds[1]);
            std::vector<const char*> args{"Xvfb", "-displayfd",  fd.c_str(),  "-screen",
                                          "0",    "1280x720x24", "-nolisten", "tcp"};
            if (!sharedMemory) args.insert(args.end(), {"-extension", "MIT-SHM"});
            args.push_back(nullptr);
            const int quiet = open("/dev/null", O_WRONLY);
            dup2(quiet, STDOUT_FILENO);
            dup2(quiet, STDERR_FILENO);
            execvp("Xvfb", const_cast<char* const*>(args.data()));
            _exit(127);
        }
        close(fds[1]);
        std::string number;
        pollfd ready{fds[0], POLLIN, 0};
        char c = 0;
        while (pid_ > 0 && poll(&ready, 1, 10000) == 1 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        close(fds[0]);
        if (!number.empty()) display_ = ":" + number;
    }
    ~OwnXServer() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
    OwnXServer(const OwnXServer&) = delete;
    OwnXServer& operator=(const OwnXServer&) = delete;
    // "" when no server started.
    const std::string& display() const { return display_; }

  private:
    pid_t pid_ = -1;
    std::string display_;
};

// A client of the same server beside the game: reads the game's window, covers it, resizes it.
class OtherClient {
  public:
    explicit OtherClient(const std::string& display) : d_(XOpenDisplay(display.c_str())) {}
    ~OtherClient() {
        if (d_) XCloseDisplay(d_);
    }
    OtherClient(const OtherClient&) = delete;
    OtherClient& operator=(const OtherClient&) = delete;
    bool connected() const { return d_ != nullptr; }

    // The game's window: the one top-level window the server shows.
    Window gameWindow() {
        Window root = DefaultRootWindow(d_), parent = 0, found = 0;
        Window* children = nullptr;
        unsigned int n = 0;
        if (!XQueryTree(d_, root, &root, &parent, &children, &n)) return 0;
        for (unsigned int i = 0; i < n && !found; ++i) {
            XWindowAttributes a;
            if (XGetWindowAttributes(d_, children[i], &a) && a.map_state == IsViewable) found = children[i];
        }
        if (children) XFree(children);
        return found;
    }

    // The window's pixels as the server holds them, 0xRRGGBB row after row.
    std::vector<std::uint32_t> pixels(int& width, int& height) {
        std::vector<std::uint32_t> out;
        const Window w = gameWindow();
        XWindowAttributes a;
        if (!w || !XGetWindowAttributes(d_, w, &a)) return out;
        width = a.width, height = a.height;
        XImage* image = XGetImage(d_, w, 0, 0, unsigned(width), unsigned(height), AllPlanes, ZPixmap);
        if (!image) return out;
        out.resize(std::size_t(width) * std::size_t(height));
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                out[std::size_t(y) * width + x] = std::uint32_t(XGetPixel(image, x, y)) & 0xFFFFFF;
        XDestroyImage(image);
        return out;
    }

    // A window of this client over part of the game's, shown and taken away again: the part it
    // covered is the game's to draw again.
    void coverAndUncover() {
        const Window cover =
            XCreateSimpleWindow(d_, DefaultRootWindow(d_), 200, 150, 500, 300, 0, 0, 0xFFFFFF);
        XMapRaised(d_, cover);
        XSync(d_, False);
        usleep(100000);
        XDestroyWindow(d_, cover);
        XSync(d_, False);
    }

    void resizeGame(int width, int height) {
        XResizeWindow(d_, gameWindow(), unsigned(width), unsigned(height));
        XSync(d_, False);
    }

  private:
    Display* d_;
};

// Where the window differs from the same screen drawn whole offscreen at the window's size; ""
// when nowhere.
std::string differences(app::Session& s, OtherClient& x) {
    auto* window = dynamic_cast<engine::SoftwareWindowRenderer*>(&s.renderer());
    if (!window) return "the window is not drawn in memory";
    window->waitUntilShown();
    int w = 0, h = 0;
    const std::vector<std::uint32_t> shown = x.pixels(w, h);
    if (shown.empty()) return "the window cannot be read";
    if (w != window->width() || h != window->height())
        return "the window is " + std::to_string(w) + "x" + std::to_string(h) + ", its picture " +
               std::to_string(window->width()) + "x" + std::to_string(window->height());
    engine::OffscreenRenderer whole(w, h);
    s.runtime().render(whole);
    const std::vector<std::uint8_t> rgba = whole.readRgba(false);
    int wrong = 0;
    std::string first;
    for (int y = 0; y < h; ++y)
        for (int x0 = 0; x0 < w; ++x0) {
            const std::uint8_t* p = &rgba[(std::size_t(y) * w + x0) * 4];
            const std::uint32_t expected = std::uint32_t(p[0]) << 16 | std::uint32_t(p[1]) << 8 | p[2];
            const std::uint32_t got = shown[std::size_t(y) * w + x0];
            if (got == expected) continue;
            if (wrong++ == 0) {
                std::ostringstream o;
                o << std::hex << "at " << std::dec << x0 << "," << y << std::hex << " the window shows "
                  << got << " instead of " << expected;
                first = o.str();
            }
        }
    return wrong ? std::to_string(wrong) + " pixels differ, first " + first : "";
}

// Runs frames until the window's picture has the window's size again (a new size takes a frame or
// two to reach the game).
void settle(app::Session& s, OtherClient& x, int frames) {
    s.frames(frames);
    for (int i = 0; i < 60; ++i) {
        int w = 0, h = 0;
        x.pixels(w, h);
        if (w == s.renderer().outputWidth() && h == s.renderer().outputHeight()) return;
        s.frames(1);
    }
}

// Sets an environment variable for the test's time and puts back what was there.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, const std::string& value) : name_(name) {
        if (const char* was = std::getenv(name)) was_ = was;
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() {
        if (was_)
            setenv(name_, was_->c_str(), 1);
        else
            unsetenv(name_);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

  private:
    const char* name_;
    std::optional<std::string> was_;
};

class WindowPicture : public ::testing::TestWithParam<bool> {};

TEST_P(WindowPicture, IsAWholeRedrawThroughPulsesADragAnExposureAResizeAndFullScreen) {
    if (!xvfbInstalled()) GTEST_SKIP() << "no Xvfb (tools/setup.sh installs xvfb)";
    const bool sharedMemory = GetParam();
    OwnXServer server(sharedMemory);
    ASSERT_FALSE(server.display().empty()) << "Xvfb did not start";
    ScopedEnv display("DISPLAY", server.display());
    // Once the game screen is drawn the window asks a probe about the graphics card by running
    // this program again: it runs no test then.
    ScopedEnv noTests("GTEST_FILTER", "-*");

    // Nine businesses open and still, with the stars and money that make three bottom buttons pulse.
    tallyhaven::testing::TempDir dir;
    double clock = 0;
    {
        GameHarness::Options o;
        o.device = {1280, 720};
        GameHarness h(o);
        tallyhaven::testing::nineOpen(h, false, 1e15, 50);
        clock = h.now();
        h.session().quit();
        fs::copy_file(h.storePath(), dir.path() / h.storePath().filename());
    }
    app::SessionConfig c;
    c.headless = false;
    c.device = {1280, 720};
    c.dataDir = dir.path();
    c.assetDir = tallyhaven::testing::assetDir();
    c.clockStart = clock;
    c.silentAudio = true;
    app::Session s(c);
    OtherClient x(server.display());
    ASSERT_TRUE(x.connected());
    for (int i = 0; i < 600 && !s.gameEntered(); ++i) s.frame();
    ASSERT_TRUE(s.gameEntered());
    auto* window = dynamic_cast<engine::SoftwareWindowRenderer*>(&s.renderer());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->sharesPicture(), sharedMemory);

    // The rows stand still: only the pulse (once the bottom bar has looked for news) changes the
    // picture from one look to the next.
    s.runFor(2000);
    std::vector<std::vector<std::uint32_t>> looks;
    for (int k = 0; k < 3; ++k) {
        s.frames(13);
        EXPECT_EQ(differences(s, x), "") << "pulsing, " << k;
        int w = 0, h = 0;
        looks.push_back(x.pixels(w, h));
    }
    EXPECT_TRUE(looks[0] != looks[1] || looks[1] != looks[2]) << "nothing pulses";

    // The column dragged up and let go: its rows' pixels move in the picture, frame after frame.
    using Phase = app::ScriptTarget::Phase;
    bool moved = false;
    s.touch(Phase::Began, 480, 420);
    for (int i = 1; i <= 12; ++i) {
        s.touch(Phase::Moved, 480, 420 - 15 * i);
        moved |= !s.renderer().lastDamage().moves.empty();
        if (i == 6) {
            EXPECT_EQ(differences(s, x), "") << "dragged";
        }
    }
    s.touch(Phase::Ended, 480, 240);
    EXPECT_TRUE(moved) << "the drag moved no pixels";
    s.frames(30);
    EXPECT_EQ(differences(s, x), "") << "after the drag";

    x.coverAndUncover();
    s.frames(5);
    EXPECT_EQ(differences(s, x), "") << "uncovered";

    x.resizeGame(960, 540);
    settle(s, x, 5);
    EXPECT_EQ(s.renderer().outputWidth(), 960);
    EXPECT_EQ(differences(s, x), "") << "resized";

    // No window manager grants full screen here: the window becomes a borderless one over the display.
    static_cast<engine::SdlPlatform&>(s.platform()).toggleFullScreen();
    s.runFor(700);
    settle(s, x, 2);
    EXPECT_EQ(s.renderer().outputWidth(), 1280);
    EXPECT_EQ(differences(s, x), "") << "full screen";
    s.quit();
}

INSTANTIATE_TEST_SUITE_P(Servers, WindowPicture, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "SharedWithTheServer" : "ServerWithoutSharedMemory";
                         });

}  // namespace
