#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tallyhaven::fontbake {

// An 8-bit RGBA picture in memory, rows top to bottom, read from and written to PNG.
class RgbaImage {
  public:
    RgbaImage() = default;
    RgbaImage(int width, int height, std::uint32_t rgba = 0);

    int width() const { return m_width; }
    int height() const { return m_height; }

    // Pointer to the four bytes R, G, B, A of a pixel inside the picture.
    std::uint8_t* pixel(int x, int y) { return &m_bytes[(static_cast<std::size_t>(y) * m_width + x) * 4]; }
    const std::uint8_t* pixel(int x, int y) const {
        return &m_bytes[(static_cast<std::size_t>(y) * m_width + x) * 4];
    }

    // Both throw std::runtime_error with the file name and the reason.
    void savePng(const std::string& path) const;
    static RgbaImage loadPng(const std::string& path);

  private:
    int m_width = 0;
    int m_height = 0;
    std::vector<std::uint8_t> m_bytes;
};

}  // namespace tallyhaven::fontbake
