/*
 * Stores and loads raw pixels in a file beside a PNG. The header carries the PNG's size in bytes,
 * which writeBeside() takes from the disk and readBeside() compares again, so a PNG whose size has
 * changed makes the stored pixels void. Failures to open, read or match are reported as null or
 * false.
 */
#include "engine/display/PixelFile.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

namespace engine {

namespace {

constexpr char MAGIC[8] = {'T', 'H', 'P', 'I', 'X', 'E', 'L', '1'};
constexpr std::size_t HEADER = 8 + 4 + 4 + 8;

// Goes from the last byte down, so the result does not depend on the machine's byte order: the
// bytes 01 02 00 00 give 2 * 256 + 1 = 513.
std::uint64_t readLe(const unsigned char* p, int bytes) {
    std::uint64_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | p[i];
    return v;
}

void writeLe(unsigned char* p, std::uint64_t v, int bytes) {
    for (int i = 0; i < bytes; ++i, v >>= 8) p[i] = static_cast<unsigned char>(v & 0xFF);
}

// Closes the file on whichever return is taken.
struct File {
    std::FILE* f;
    ~File() {
        if (f) std::fclose(f);
    }
};

}  // namespace

std::shared_ptr<TextureData> PixelFile::readBeside(const std::string& pngPath) {
    std::error_code ec;
    const auto pngSize = std::filesystem::file_size(pngPath, ec);
    if (ec) return nullptr;
    File in{std::fopen((pngPath + EXTENSION).c_str(), "rb")};
    if (!in.f) return nullptr;
    unsigned char head[HEADER];
    if (std::fread(head, 1, HEADER, in.f) != HEADER || std::memcmp(head, MAGIC, 8) != 0) return nullptr;
    const auto w = readLe(head + 8, 4), h = readLe(head + 12, 4);
    // The limits come before the allocation: a damaged header can ask for at most 16384 * 16384 *
    // 4 bytes, which is 1 GiB.
    if (readLe(head + 16, 8) != pngSize || w == 0 || h == 0 || w > 16384 || h > 16384) return nullptr;
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w * h * 4));
    // The file must end right after the pixels; a longer one is refused just as a shorter one is.
    if (std::fread(rgba.data(), 1, rgba.size(), in.f) != rgba.size() || std::fgetc(in.f) != EOF)
        return nullptr;
    return std::make_shared<TextureData>(int(w), int(h), std::move(rgba));
}

bool PixelFile::writeBeside(const std::string& pngPath, const TextureData& pixels) {
    std::error_code ec;
    const auto pngSize = std::filesystem::file_size(pngPath, ec);
    if (ec) return false;
    unsigned char head[HEADER];
    std::memcpy(head, MAGIC, 8);
    writeLe(head + 8, std::uint64_t(pixels.width()), 4);
    writeLe(head + 12, std::uint64_t(pixels.height()), 4);
    writeLe(head + 16, pngSize, 8);
    // Written under another name and renamed when complete, so a half-written file does not appear
    // where readBeside() looks.
    const std::string path = pngPath + EXTENSION, part = path + ".part";
    {
        File out{std::fopen(part.c_str(), "wb")};
        if (!out.f) return false;
        if (std::fwrite(head, 1, HEADER, out.f) != HEADER ||
            std::fwrite(pixels.pixels().data(), 1, pixels.pixels().size(), out.f) != pixels.pixels().size())
            return false;
        // Buffered data may fail to reach the file as late as here, so this is checked before the
        // rename.
        if (std::fflush(out.f) != 0) return false;
    }
    std::filesystem::rename(part, path, ec);
    return !ec;
}

}  // namespace engine
