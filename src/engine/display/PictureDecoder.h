#pragma once
#include <memory>
#include <string>

namespace engine {

class TextureData;

// The pixels of a picture file, straight-alpha RGBA, as the backend reads them (SDL2_image and the
// build's ready pixels on the desktop, the page's preloaded images in the browser). Throws
// std::runtime_error when it cannot.
std::shared_ptr<TextureData> decodePicture(const std::string& path);

}  // namespace engine
