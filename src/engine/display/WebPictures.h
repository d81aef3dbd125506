#pragma once
#include <memory>
#include <string>

#include "engine/display/TextureData.h"

namespace engine {

// The pictures of the browser build. The page does not make the game wait for its pictures: it
// fetches and decodes the few the first screen shows before the game starts, and the rest while
// it runs, the ones a renderer wants first. The page's table knows every picture's size, so a
// picture asked for before its pixels arrived is made at its real size with none
// (TextureData::awaiting); deliver() puts the pixels in when the page has them, and the images
// showing it are drawn again.
class WebPictures {
  public:
    // The pixels of the picture file at `path` (as the game names it, "/assets/pictures/star.png"),
    // there at once when the page has them already. Throws std::runtime_error for a file the build
    // does not ship.
    static std::shared_ptr<TextureData> open(const std::string& path);
    // Puts in the pixels the page decoded since the last call, until `budgetMs` have passed (one
    // at least). True when a picture that a renderer had wanted came: the frame must be drawn
    // whole, as text and cached drawings showing it do not know it changed.
    static bool deliver(double budgetMs);
    // Pictures a renderer wanted that have not come yet.
    static int awaited();
};

}  // namespace engine
