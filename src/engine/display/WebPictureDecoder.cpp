#include "engine/display/PictureDecoder.h"
#include "engine/display/TextureData.h"
#include "engine/display/WebPictures.h"

namespace engine {

std::shared_ptr<TextureData> decodePicture(const std::string& path) {
    // The page fetches and decodes the pictures; until they come they are of their size and empty.
    return WebPictures::open(path);
}

}  // namespace engine
