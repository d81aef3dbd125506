#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tallyhaven::fontbake {

// A sorted set of Unicode code points, written on the command line as a comma-separated list of single
// points and ranges: "32-126,0x400-0x45F,U+00AB". Numbers are decimal, 0x-hex or U+hex.
class CodePointSet {
  public:
    CodePointSet() = default;

    // Throws std::invalid_argument naming the offending item when the list cannot be read.
    static CodePointSet parse(const std::string& list);

    const std::vector<char32_t>& points() const { return m_points; }
    bool contains(char32_t point) const;

    // "U+2713 ✓" — how the tools name a code point in their messages.
    static std::string describe(char32_t point);
    static std::string toUtf8(char32_t point);
    // Throws std::invalid_argument on a malformed sequence.
    static std::u32string fromUtf8(const std::string& text);

  private:
    std::vector<char32_t> m_points;
};

}  // namespace tallyhaven::fontbake
