// Lays out one asset file in the build's copy of the assets: `picturepack SOURCE DEST` copies the
// file, and for a PNG writes its decoded pixels beside the copy (DEST.pixels), so the game loads
// them at start-up without decoding.
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>

#include "engine/display/PixelFile.h"
#include "engine/display/Texture.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: picturepack SOURCE DEST\n";
        return 2;
    }
    namespace fs = std::filesystem;
    const fs::path source = argv[1], dest = argv[2];
    try {
        fs::create_directories(dest.parent_path());
        fs::copy_file(source, dest, fs::copy_options::overwrite_existing);
        if (dest.extension() != ".png") return 0;
        const auto texture = engine::Texture::fromFile(source.string());
        if (!engine::PixelFile::writeBeside(dest.string(), *texture->data())) {
            std::cerr << "picturepack: cannot write " << dest.string() << engine::PixelFile::EXTENSION
                      << "\n";
            return 1;
        }
    } catch (const std::exception& e) {
        std::cerr << "picturepack: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
