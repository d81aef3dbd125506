#pragma once

#include <string>
#include <vector>

namespace tallyhaven::fontbake {

// The glyph descriptor the game's bitmap-font renderer reads beside the atlas picture. All values are
// pixels at `size`, the pixel size the glyphs were rendered at.
struct BitmapFontDescriptor {
    struct Char {
        char32_t id = 0;                          // Unicode code point
        int x = 0, y = 0, width = 0, height = 0;  // the glyph's box in the atlas
        int xoffset = 0;                          // from the pen position to the box's left
        int yoffset = 0;                          // from the line's top to the box's top
        int xadvance = 0;
    };
    struct Kerning {
        char32_t first = 0, second = 0;
        int amount = 0;  // added to the advance of `first` when `second` follows
    };

    std::string face;
    int size = 0;
    int lineHeight = 0;
    int base = 0;  // baseline, from the line's top
    int scaleW = 0, scaleH = 0;
    std::vector<Char> chars;        // sorted by id
    std::vector<Kerning> kernings;  // sorted by first, then second

    // One char or kerning pair a line, so a re-bake shows as a readable diff.
    std::string toJson() const;
    // Throws std::runtime_error saying which field is missing or of the wrong kind.
    static BitmapFontDescriptor fromJson(const std::string& text);

    const Char* find(char32_t id) const;
    int kerning(char32_t first, char32_t second) const;
};

}  // namespace tallyhaven::fontbake
