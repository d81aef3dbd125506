/*
 * Wraps one FreeType face at a fixed pixel size and supplies its line metrics, glyph pictures and
 * kerning in whole pixels. The constructor opens the face and settles which kerning table to use;
 * kerning() and kerningOrigin() then follow that choice. The face belongs to this object, and the
 * library passed in must outlive it. Rendering reuses the face's single glyph slot, so each result
 * is copied out.
 */
#include "FontSource.h"

#include FT_TRUETYPE_TABLES_H
#include FT_TRUETYPE_TAGS_H

#include <cmath>
#include <cstdlib>
#include <stdexcept>

namespace tallyhaven::fontbake {

namespace {

// FreeType gives these lengths in 64ths of a pixel: 96 is 1.5 and rounds to 2. Halves round away
// from zero, so -96 gives -2.
int roundedPixels(FT_Pos value26dot6) {
    return static_cast<int>(std::lround(value26dot6 / 64.0));
}

std::vector<std::uint8_t> loadGpos(FT_Face face) {
    FT_ULong length = 0;
    // With no buffer, the call only reports the table's length; the second call fills a buffer of
    // that size. A font without the table gives an empty result, not an error.
    if (FT_Load_Sfnt_Table(face, TTAG_GPOS, 0, nullptr, &length) != 0 || length == 0) return {};
    std::vector<std::uint8_t> table(length);
    if (FT_Load_Sfnt_Table(face, TTAG_GPOS, 0, table.data(), &length) != 0) return {};
    return table;
}

}  // namespace

// A constructor that throws never has its destructor run, so each failure after the face is opened
// must release the face itself.
FontSource::FontSource(FT_Library library, const std::string& path, int pixelSize, KerningTable kerning)
    : m_path(path), m_pixelSize(pixelSize) {
    if (FT_New_Face(library, path.c_str(), 0, &m_face) != 0)
        throw std::runtime_error(path + ": not a font FreeType can read");
    if (!FT_IS_SCALABLE(m_face)) {
        FT_Done_Face(m_face);
        throw std::runtime_error(path + ": not a scalable font");
    }
    if (FT_Set_Pixel_Sizes(m_face, 0, static_cast<FT_UInt>(pixelSize)) != 0) {
        FT_Done_Face(m_face);
        throw std::runtime_error(path + ": cannot be set to " + std::to_string(pixelSize) + " px");
    }
    // GPOS is what text engines apply today; the legacy 'kern' table, where a font still has one, is
    // often a cut-down copy (PT Sans keeps a quarter of its pairs there and little of its Cyrillic).
    const bool hasLegacy = FT_HAS_KERNING(m_face);
    if (kerning != KerningTable::Legacy) {
        try {
            m_gpos = std::make_unique<GposKerning>(loadGpos(m_face));
        } catch (const std::runtime_error& error) {
            FT_Done_Face(m_face);
            throw std::runtime_error(path + ": " + error.what());
        }
        // Automatic settles for GPOS only if it holds pairs, and otherwise falls through to the
        // legacy table. An explicit Gpos choice stays with GPOS even when it is empty, which means
        // no kerning.
        if (!m_gpos->empty() || kerning == KerningTable::Gpos) return;
        m_gpos.reset();
    }
    m_useLegacyKerning = hasLegacy;
}

FontSource::~FontSource() {
    FT_Done_Face(m_face);
}

std::string FontSource::familyName() const {
    // FreeType leaves the name null when the font has none, and a std::string cannot be built from
    // null.
    return m_face->family_name ? m_face->family_name : "";
}

int FontSource::lineHeight() const {
    return roundedPixels(m_face->size->metrics.height);
}

int FontSource::base() const {
    return roundedPixels(m_face->size->metrics.ascender);
}

unsigned FontSource::glyphIndex(char32_t point) const {
    return FT_Get_Char_Index(m_face, point);
}

FontSource::Glyph FontSource::render(unsigned glyphIndex) const {
    // Unhinted outlines: the atlas is scaled to many sizes, where hinting for 64 px would only distort.
    if (FT_Load_Glyph(m_face, glyphIndex, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP | FT_LOAD_RENDER) != 0)
        throw std::runtime_error(m_path + ": glyph " + std::to_string(glyphIndex) + " cannot be rendered");
    // The slot is overwritten by the next glyph loaded from this face, so the pixels are copied
    // into the returned Glyph.
    const FT_GlyphSlot slot = m_face->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    if (bitmap.width > 0 && bitmap.pixel_mode != FT_PIXEL_MODE_GRAY)
        throw std::runtime_error(m_path + ": glyph " + std::to_string(glyphIndex) +
                                 " did not render in grey");
    Glyph glyph;
    glyph.width = static_cast<int>(bitmap.width);
    glyph.height = static_cast<int>(bitmap.rows);
    glyph.left = slot->bitmap_left;
    glyph.top = slot->bitmap_top;
    glyph.advance = roundedPixels(slot->advance.x);
    glyph.coverage.resize(static_cast<std::size_t>(glyph.width) * glyph.height);
    // Stretches the bitmap's grey range to 0..255; with the usual 256 levels the values stay
    // unchanged.
    const int levels = bitmap.num_grays > 1 ? bitmap.num_grays - 1 : 255;
    for (int y = 0; y < glyph.height; ++y) {
        // A negative pitch means the rows are stored bottom to top.
        const int row = bitmap.pitch >= 0 ? y : glyph.height - 1 - y;
        // Steps by the pitch and not the width, since rows may carry padding bytes.
        const unsigned char* source =
            bitmap.buffer + static_cast<std::ptrdiff_t>(row) * std::abs(bitmap.pitch);
        for (int x = 0; x < glyph.width; ++x)
            glyph.coverage[static_cast<std::size_t>(y) * glyph.width + x] =
                static_cast<std::uint8_t>(source[x] * 255 / levels);
    }
    return glyph;
}

int FontSource::kerning(unsigned left, unsigned right) const {
    if (m_useLegacyKerning) {
        FT_Vector delta{0, 0};
        // Unfitted kerning is scaled to the pixel size but not snapped to whole pixels, so
        // rounding happens once, below.
        if (FT_Get_Kerning(m_face, left, right, FT_KERNING_UNFITTED, &delta) != 0) return 0;
        return roundedPixels(delta.x);
    }
    if (!m_gpos || m_gpos->empty()) return 0;
    const int units =
        m_gpos->advanceAdjustment(static_cast<std::uint16_t>(left), static_cast<std::uint16_t>(right));
    // GPOS amounts are in font units: -50 at 64 px with 1000 units per em is -3.2, which rounds to
    // -3.
    return static_cast<int>(std::lround(static_cast<double>(units) * m_pixelSize / m_face->units_per_EM));
}

// Tests in the same order as kerning(), so the name matches the table that is really used.
std::string FontSource::kerningOrigin() const {
    if (m_useLegacyKerning) return "kern table";
    if (m_gpos && !m_gpos->empty()) return "GPOS";
    return "none";
}

}  // namespace tallyhaven::fontbake
