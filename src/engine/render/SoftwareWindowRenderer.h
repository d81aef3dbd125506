#pragma once
#include <memory>
#include <vector>

#include "engine/render/OffscreenRenderer.h"
#include "engine/render/X11ShmPresenter.h"

struct SDL_Window;

namespace engine {

namespace detail {
// The memory a window's picture shares with the display server must exist before the drawing
// over it is made and outlive it: it is held by a base made before the drawing's.
struct SharedWindowPicture {
    std::unique_ptr<X11ShmPresenter> shared;
};
}  // namespace detail

// A window on a machine with no GPU: frames are drawn in memory, as offscreen, into a picture of
// the window's size that is kept between frames, and only the changed rectangles are shown. On a
// local X11 display the picture is shared with the server (X11ShmPresenter): drawn once, moved
// once when a list scrolls, sent without waiting for the server. Elsewhere (Wayland, a remote
// display, no MIT-SHM) it is copied into SDL's window surface and shown the way SDL shows it.
// Made anew when the window's size changes (outputMatches()).
class SoftwareWindowRenderer : private detail::SharedWindowPicture, public OffscreenRenderer {
  public:
    SoftwareWindowRenderer(SDL_Window* window, int width, int height);
    // Whether the window can show a picture in memory.
    static bool canDrawInto(SDL_Window* window);

    void present() override;
    // False once the window has another size than this picture.
    bool outputMatches() const;
    // True when the picture is shared with the display server; false when it is copied to SDL's
    // window surface.
    bool sharesPicture() const { return shared != nullptr; }
    // Returns once the display server has everything presented so far (a copy to SDL's window
    // surface is there when present() returns).
    void waitUntilShown();

  protected:
    void beginFrame() override;

  private:
    void presentThroughSdl();
    SDL_Window* window_;
    std::vector<X11ShmPresenter::Area> areas_;  // reused from frame to frame
};

}  // namespace engine
