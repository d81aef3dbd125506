/*
 * Indexes a raw GPOS table at construction and afterwards answers how far a pair of glyphs moves
 * together or apart. The constructor walks from the header through the 'kern' feature records to
 * the lookup list, and readLookup keeps the offsets of the pair-adjustment subtables it finds
 * there. No adjustments are copied out: advanceAdjustment goes back to the stored bytes for each
 * query and searches them through applySubtable. Offsets in the table are relative to the
 * structure that holds them, so the code adds that structure's start before reading on. All reads
 * go through u16, which throws when an offset lies outside the buffer.
 */
#include "GposKerning.h"

#include <algorithm>
#include <bit>
#include <set>
#include <stdexcept>

namespace tallyhaven::fontbake {

namespace {

constexpr std::uint16_t PAIR_ADJUSTMENT = 2;
constexpr std::uint16_t EXTENSION = 9;
constexpr std::uint16_t X_PLACEMENT = 0x0001;
constexpr std::uint16_t Y_PLACEMENT = 0x0002;
constexpr std::uint16_t X_ADVANCE = 0x0004;

// Bytes taken by a value record: each set bit in the low byte of the format stands for one 16-bit
// field. Format 0x0005 has two bits set, so its records are 4 bytes long; format 0 gives 0.
int valueRecordSize(std::uint16_t format) {
    return 2 * std::popcount(static_cast<unsigned>(format & 0xFF));
}

}  // namespace

GposKerning::GposKerning(std::vector<std::uint8_t> table) : m_data(std::move(table)) {
    // With no table m_lookups stays empty, so empty() is true and each pair gets an adjustment of
    // 0.
    if (m_data.empty()) return;
    const std::uint16_t major = u16(0);
    // Only the major version matters, as minor versions keep the feature and lookup list offsets
    // at bytes 6 and 8.
    if (major != 1) throw std::runtime_error("GPOS: unknown table version");
    const std::uint32_t featureList = u16(6);
    const std::uint32_t lookupList = u16(8);

    // Every 'kern' feature of every script: the scripts of one font share their lookups in practice, and
    // the set below keeps a shared lookup from being counted twice.
    std::set<std::uint16_t> lookupIndices;
    const std::uint16_t featureCount = u16(featureList);
    for (std::uint32_t i = 0; i < featureCount; ++i) {
        // A feature record is a 4-byte tag and a 2-byte offset, hence the step of 6; the offset
        // counts from the start of the feature list, not from the record.
        const std::uint32_t record = featureList + 2 + 6 * i;
        if (u32(record) != 0x6B65726E) continue;  // 'kern'
        const std::uint32_t feature = featureList + u16(record + 4);
        const std::uint16_t count = u16(feature + 2);
        for (std::uint32_t k = 0; k < count; ++k) lookupIndices.insert(u16(feature + 4 + 2 * k));
    }

    const std::uint16_t lookupCount = u16(lookupList);
    for (std::uint16_t index : lookupIndices) {  // ascending: lookups apply in list order
        if (index >= lookupCount) throw std::runtime_error("GPOS: feature names a missing lookup");
        // The offset array follows the 2-byte count, and its entries count from the start of the
        // lookup list.
        readLookup(lookupList + u16(lookupList + 2 + 2 * index));
    }
}

// Collects the absolute offsets of the pair-adjustment subtables of one lookup, in their stored
// order, because advanceAdjustment lets the first match win.
void GposKerning::readLookup(std::uint32_t lookup) {
    const std::uint16_t type = u16(lookup);
    const std::uint16_t count = u16(lookup + 4);
    Lookup result;
    for (std::uint32_t i = 0; i < count; ++i) {
        std::uint32_t subtable = lookup + u16(lookup + 6 + 2 * i);
        std::uint16_t subtableType = type;
        // An extension subtable only wraps another: it names the real type and gives a 32-bit
        // offset, counted from its own start, to the real subtable. After this block both kinds
        // are handled alike.
        if (type == EXTENSION) {
            if (u16(subtable) != 1) throw std::runtime_error("GPOS: unknown extension format");
            subtableType = u16(subtable + 2);
            subtable += u32(subtable + 4);
        }
        if (subtableType != PAIR_ADJUSTMENT) continue;
        const std::uint16_t format = u16(subtable);
        // applySubtable treats whatever is not format 1 as format 2, so other formats have to be
        // refused here.
        if (format != 1 && format != 2) throw std::runtime_error("GPOS: unknown pair adjustment format");
        result.subtables.push_back(subtable);
    }
    // A lookup without pair adjustments is dropped, which lets empty() tell whether the table
    // holds usable kerning.
    if (!result.subtables.empty()) m_lookups.push_back(std::move(result));
}

// Sums over lookups but takes at most one subtable from each. If the first lookup gives -40 in its
// second subtable and the next lookup gives 10, the result is -30; a pair found nowhere gives 0.
int GposKerning::advanceAdjustment(std::uint16_t left, std::uint16_t right) const {
    int total = 0;
    for (const Lookup& lookup : m_lookups) {
        for (std::uint32_t subtable : lookup.subtables) {
            int adjustment = 0;
            if (applySubtable(subtable, left, right, adjustment)) {
                total += adjustment;
                break;
            }
        }
    }
    return total;
}

bool GposKerning::applySubtable(std::uint32_t subtable, std::uint16_t left, std::uint16_t right,
                                int& adjustment) const {
    const std::uint16_t format = u16(subtable);
    const int covered = coverageIndex(subtable + u16(subtable + 2), left);
    if (covered < 0) return false;
    const std::uint16_t format1 = u16(subtable + 4);
    const std::uint16_t format2 = u16(subtable + 6);
    // The second glyph's value is never applied, but its size is needed to step from one record to
    // the next.
    const int size1 = valueRecordSize(format1);
    const int size2 = valueRecordSize(format2);

    if (format == 1) {
        const std::uint16_t pairSetCount = u16(subtable + 8);
        if (covered >= pairSetCount) return false;
        const std::uint32_t pairSet = subtable + u16(subtable + 10 + 2 * covered);
        const std::uint32_t count = u16(pairSet);
        const std::uint32_t recordSize = 2 + size1 + size2;
        // Records are sorted by the second glyph.
        std::uint32_t low = 0, high = count;
        while (low < high) {
            const std::uint32_t mid = (low + high) / 2;
            const std::uint32_t record = pairSet + 2 + mid * recordSize;
            const std::uint16_t second = u16(record);
            if (second == right) {
                // A listed pair counts as matched even when its adjustment is 0, so a font can
                // exempt it from a class rule in a later subtable of the same lookup.
                adjustment = xAdvance(format1, record + 2);
                return true;
            }
            if (second < right) {
                low = mid + 1;
            } else {
                high = mid;
            }
        }
        return false;
    }

    // Format 2: adjustments by glyph class. A covered first glyph always matches (class 0 included).
    const std::uint16_t class1 = glyphClass(subtable + u16(subtable + 8), left);
    const std::uint16_t class2 = glyphClass(subtable + u16(subtable + 10), right);
    const std::uint16_t class1Count = u16(subtable + 12);
    const std::uint16_t class2Count = u16(subtable + 14);
    // The classes index a matrix of class1Count rows and class2Count columns; a class beyond
    // either would land on another pair's record or past the matrix.
    if (class1 >= class1Count || class2 >= class2Count) return false;
    // Records are stored row by row after the 16-byte header. With class1 2, class2 3, class2Count
    // 5 and 2-byte records, the offset is 16 + (2 * 5 + 3) * 2 = 42.
    const std::uint32_t record =
        subtable + 16 + (static_cast<std::uint32_t>(class1) * class2Count + class2) * (size1 + size2);
    adjustment = xAdvance(format1, record);
    return true;
}

// Binary search, so it relies on glyphs or ranges being sorted as OpenType requires. In format 1
// the position in the list is the index itself.
int GposKerning::coverageIndex(std::uint32_t coverage, std::uint16_t glyph) const {
    const std::uint16_t format = u16(coverage);
    const std::uint32_t count = u16(coverage + 2);
    std::uint32_t low = 0, high = count;
    if (format == 1) {
        while (low < high) {
            const std::uint32_t mid = (low + high) / 2;
            const std::uint16_t g = u16(coverage + 4 + 2 * mid);
            if (g == glyph) return static_cast<int>(mid);
            if (g < glyph) {
                low = mid + 1;
            } else {
                high = mid;
            }
        }
        return -1;
    }
    if (format != 2) throw std::runtime_error("GPOS: unknown coverage format");
    while (low < high) {
        const std::uint32_t mid = (low + high) / 2;
        const std::uint32_t range = coverage + 4 + 6 * mid;
        const std::uint16_t start = u16(range);
        const std::uint16_t end = u16(range + 2);
        if (glyph < start) {
            high = mid;
        } else if (glyph > end) {
            low = mid + 1;
        } else {
            // A range stores the index of its first glyph: for glyphs 40 to 49 starting at index
            // 12, glyph 43 gets 15.
            return u16(range + 4) + (glyph - start);
        }
    }
    return -1;
}

// Class of a glyph, from an array that starts at a given glyph (format 1) or from sorted ranges
// (format 2). A glyph listed in neither has class 0, which is a real class with its own row and
// column.
std::uint16_t GposKerning::glyphClass(std::uint32_t classDef, std::uint16_t glyph) const {
    const std::uint16_t format = u16(classDef);
    if (format == 1) {
        const std::uint16_t start = u16(classDef + 2);
        const std::uint16_t count = u16(classDef + 4);
        if (glyph < start || glyph - start >= count) return 0;
        return u16(classDef + 6 + 2 * (glyph - start));
    }
    if (format != 2) throw std::runtime_error("GPOS: unknown class definition format");
    std::uint32_t low = 0, high = u16(classDef + 2);
    while (low < high) {
        const std::uint32_t mid = (low + high) / 2;
        const std::uint32_t range = classDef + 4 + 6 * mid;
        if (glyph < u16(range)) {
            high = mid;
        } else if (glyph > u16(range + 2)) {
            low = mid + 1;
        } else {
            return u16(range + 4);
        }
    }
    return 0;
}

// Fields present in a value record are stored in bit order, so the placements come before the
// advance. With format 0x0005 the advance sits 2 bytes in, with 0x0004 at the start.
int GposKerning::xAdvance(std::uint16_t format, std::uint32_t offset) const {
    if (!(format & X_ADVANCE)) return 0;
    if (format & X_PLACEMENT) offset += 2;
    if (format & Y_PLACEMENT) offset += 2;
    return s16(offset);
}

std::uint16_t GposKerning::u16(std::uint32_t offset) const {
    // The sum is made in 64 bits because an offset near the 32-bit limit would wrap to a small
    // number and pass the test.
    if (static_cast<std::uint64_t>(offset) + 2 > m_data.size())
        throw std::runtime_error("GPOS: table is truncated");
    return static_cast<std::uint16_t>(m_data[offset] << 8 | m_data[offset + 1]);
}

std::uint32_t GposKerning::u32(std::uint32_t offset) const {
    return static_cast<std::uint32_t>(u16(offset)) << 16 | u16(offset + 2);
}

}  // namespace tallyhaven::fontbake
