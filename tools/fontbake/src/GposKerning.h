#pragma once

#include <cstdint>
#include <vector>

namespace tallyhaven::fontbake {

// Pair kerning read from an OpenType GPOS table. Fonts built for the web (Bangers, the OFL build of PT
// Sans) keep their kerning only there, with no legacy 'kern' table for FreeType to read, so the baker
// reads the pair-adjustment lookups of the 'kern' feature itself.
//
// Every read is bounds-checked: a truncated or malformed table throws std::runtime_error instead of
// reading past the buffer.
class GposKerning {
  public:
    // `table` is the raw GPOS table (FT_Load_Sfnt_Table); an empty buffer means the font has none.
    explicit GposKerning(std::vector<std::uint8_t> table);

    bool empty() const { return m_lookups.empty(); }

    // The change to the advance of `left` when `right` follows it, in font units. Lookups apply one after
    // the other; within a lookup the first subtable that matches the pair decides.
    int advanceAdjustment(std::uint16_t left, std::uint16_t right) const;

  private:
    struct Lookup {
        std::vector<std::uint32_t> subtables;  // absolute offsets of pair-adjustment subtables
    };

    std::uint16_t u16(std::uint32_t offset) const;
    std::int16_t s16(std::uint32_t offset) const { return static_cast<std::int16_t>(u16(offset)); }
    std::uint32_t u32(std::uint32_t offset) const;

    void readLookup(std::uint32_t lookupOffset);
    // Index of `glyph` in a Coverage table, or -1.
    int coverageIndex(std::uint32_t coverage, std::uint16_t glyph) const;
    std::uint16_t glyphClass(std::uint32_t classDef, std::uint16_t glyph) const;
    // XAdvance of a value record of `format` starting at `offset` (0 when the record has none).
    int xAdvance(std::uint16_t format, std::uint32_t offset) const;
    // Applies one subtable; false when the pair is not its business and the next subtable is tried.
    bool applySubtable(std::uint32_t subtable, std::uint16_t left, std::uint16_t right,
                       int& adjustment) const;

    std::vector<std::uint8_t> m_data;
    std::vector<Lookup> m_lookups;  // only those with pair adjustments, in list order
};

}  // namespace tallyhaven::fontbake
