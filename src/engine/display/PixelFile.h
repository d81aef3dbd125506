#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/display/TextureData.h"

namespace engine {

// A picture kept as its pixels, ready to use: loading it is one read, with no decoding. The build
// writes one beside every PNG of the assets it lays out ("name.png" gets "name.png.pixels");
// Texture::fromFile takes it when it is there and still matches the PNG's size on disk.
//
// Layout: the 8 bytes "THPIXEL1", then little-endian uint32 width, uint32 height, uint64 size in
// bytes of the PNG it was made from, then width * height * 4 bytes of straight-alpha RGBA.
class PixelFile {
  public:
    static inline const std::string EXTENSION = ".pixels";

    // The pixels of the file beside `pngPath`, or null when there is none, it is damaged, or it
    // was made from a PNG of another size.
    static std::shared_ptr<TextureData> readBeside(const std::string& pngPath);
    // Writes the file for the PNG at pngPath (which must exist) holding these pixels.
    static bool writeBeside(const std::string& pngPath, const TextureData& pixels);
};

}  // namespace engine
