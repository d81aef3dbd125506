#pragma once
#include <cstdint>
#include <memory>
#include <vector>

struct SDL_Window;

namespace engine {

// Shows a picture in memory in an SDL window on X11 without waiting for the display server: the
// picture is an image in memory shared with the server (MIT-SHM), which the renderer draws into
// directly, so nothing is copied into a second picture before it is sent. show() asks the server
// to take the changed rectangles and returns at once; the server says when it has read them, and
// waitUntilRead() (before the picture is drawn into again) waits only when it has not yet, so the
// server never reads a half-drawn picture. SDL's own window-surface update instead waits for the
// server's answer in every frame, which wakes the process a second time each frame.
//
// The presenter talks to the server over a connection of its own, so the server's word that it
// read a picture never passes through SDL's event handling.
class X11ShmPresenter {
  public:
    struct Area {
        int x = 0, y = 0, width = 0, height = 0;
    };

    // Null where this cannot work, and the window is then shown the way SDL shows it: not an X11
    // window, a server without MIT-SHM or on another machine (no memory to share), a window whose
    // pixels are not 32-bit xRGB, or no shared memory to be had.
    static std::unique_ptr<X11ShmPresenter> open(SDL_Window* window, int width, int height);
    ~X11ShmPresenter();
    X11ShmPresenter(const X11ShmPresenter&) = delete;
    X11ShmPresenter& operator=(const X11ShmPresenter&) = delete;

    // The shared picture: rows of 0xAARRGGBB words (alpha ignored), pitch() bytes apart.
    void* pixels() const;
    int pitch() const;
    int width() const { return width_; }
    int height() const { return height_; }

    // Sends these parts of the picture to the window (inside the picture, whole pixels); the
    // picture must not be drawn into until waitUntilRead().
    void show(const std::vector<Area>& areas);
    // Returns once the server has read everything shown (at once when it already has), or after a
    // quarter of a second without its word (a put it refused is never answered).
    void waitUntilRead();
    // Whether something shown has not been read yet, as far as is known without asking.
    bool reading() const { return pending_ > 0; }

  private:
    struct Impl;
    X11ShmPresenter(std::unique_ptr<Impl> impl, int width, int height);
    std::unique_ptr<Impl> impl_;
    int width_, height_;
    int pending_ = 0;  // pictures shown whose reading the server has not confirmed yet
};

}  // namespace engine
