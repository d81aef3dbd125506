#pragma once
#include "engine/render/OffscreenRenderer.h"

struct SDL_Window;

namespace engine {

// A window on a machine with no GPU: frames are drawn in memory, as offscreen, into a picture of
// the window's size that is kept between frames; presenting copies only the changed rectangles to
// the window and tells the display server about those alone. Made anew when the window's size
// changes (outputMatches()).
class SoftwareWindowRenderer : public OffscreenRenderer {
  public:
    SoftwareWindowRenderer(SDL_Window* window, int width, int height);
    // Whether the window gives a picture in memory to copy into.
    static bool canDrawInto(SDL_Window* window);

    void present() override;
    // False once the window has another size than this picture.
    bool outputMatches() const;

  private:
    SDL_Window* window_;
};

}  // namespace engine
