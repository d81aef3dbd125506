#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "GposKerning.h"

namespace tallyhaven::fontbake {

// One font file (TTF, OTF, WOFF or WOFF2) opened with FreeType at a pixel size.
class FontSource {
  public:
    struct Glyph {
        int width = 0, height = 0;  // of the coverage bitmap
        int left = 0;               // from the pen position to the bitmap's left
        int top = 0;                // from the baseline up to the bitmap's top
        int advance = 0;
        std::vector<std::uint8_t> coverage;  // width × height, rows top to bottom, 0..255
    };

    // Automatic: the GPOS pair adjustments when the font has them, else the legacy 'kern' table.
    enum class KerningTable { Automatic, Legacy, Gpos };

    // Throws std::runtime_error naming the file when FreeType cannot open it as a scalable font.
    FontSource(FT_Library library, const std::string& path, int pixelSize, KerningTable kerning);
    ~FontSource();
    FontSource(const FontSource&) = delete;
    FontSource& operator=(const FontSource&) = delete;

    const std::string& path() const { return m_path; }
    std::string familyName() const;
    int lineHeight() const;
    int base() const;

    // 0 when the font has no glyph for the code point.
    unsigned glyphIndex(char32_t point) const;
    Glyph render(unsigned glyphIndex) const;
    // Rounded pixels added to the advance of `left` before `right`.
    int kerning(unsigned left, unsigned right) const;
    // "kern table", "GPOS" or "none", for the report.
    std::string kerningOrigin() const;

  private:
    std::string m_path;
    int m_pixelSize;
    FT_Face m_face = nullptr;
    bool m_useLegacyKerning = false;
    std::unique_ptr<GposKerning> m_gpos;
};

}  // namespace tallyhaven::fontbake
