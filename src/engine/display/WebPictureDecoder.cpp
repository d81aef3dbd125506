#include <emscripten.h>

#include <cstdlib>
#include <stdexcept>
#include <vector>

#include "engine/display/PictureDecoder.h"
#include "engine/display/TextureData.h"

namespace engine {

std::shared_ptr<TextureData> decodePicture(const std::string& path) {
    // The browser decoded every picture of the package while the page loaded.
    int w = 0, h = 0;
    char* decoded = emscripten_get_preloaded_image_data(path.c_str(), &w, &h);
    if (!decoded) throw std::runtime_error("Cannot load the picture " + path);
    std::vector<std::uint8_t> pixels(reinterpret_cast<std::uint8_t*>(decoded),
                                     reinterpret_cast<std::uint8_t*>(decoded) + std::size_t(w) * h * 4);
    std::free(decoded);
    return std::make_shared<TextureData>(w, h, std::move(pixels));
}

}  // namespace engine
