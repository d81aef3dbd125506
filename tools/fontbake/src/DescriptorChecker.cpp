/*
 * Compares a font descriptor with its atlas picture and with two sets of needed characters, and
 * collects the problems instead of stopping at the first. The header numbers are checked first,
 * and any error there ends the check. Next, each glyph box is painted into a per-pixel owner map,
 * which reveals overlaps and, afterwards, ink that no box covers. Kerning pairs and missing
 * characters come last.
 */
#include "DescriptorChecker.h"

#include <set>

namespace tallyhaven::fontbake {

namespace {

// A power of two has a single set bit, which v - 1 clears: 512 & 511 is 0, while 6 & 5 is 4.
bool powerOfTwo(int v) {
    return v > 0 && (v & (v - 1)) == 0;
}

std::string name(char32_t id) {
    return CodePointSet::describe(id);
}

}  // namespace

DescriptorChecker::Report DescriptorChecker::check(const BitmapFontDescriptor& font, const RgbaImage& atlas,
                                                   const CodePointSet& required, const CodePointSet& wanted) {
    Report report;
    auto& errors = report.errors;
    if (font.size <= 0) errors.push_back("size is not positive");
    if (font.lineHeight <= 0) errors.push_back("lineHeight is not positive");
    if (font.base <= 0 || font.base > font.lineHeight) errors.push_back("base is not inside the line");
    if (!powerOfTwo(font.scaleW) || !powerOfTwo(font.scaleH))
        errors.push_back("the atlas size is not a power of two");
    if (font.scaleW != atlas.width() || font.scaleH != atlas.height())
        errors.push_back("the atlas picture is " + std::to_string(atlas.width()) + "x" +
                         std::to_string(atlas.height()) + ", the descriptor says " +
                         std::to_string(font.scaleW) + "x" + std::to_string(font.scaleH));
    if (!font.find(U' ')) errors.push_back("the space character is missing");
    // Past this point the atlas dimensions are known to be positive and equal to the descriptor's,
    // which the owner map and its indexing rely on.
    if (!errors.empty()) return report;  // the box checks below need a sound frame

    // Which atlas pixels belong to a box: a second claim on one pixel is an overlap.
    std::vector<char32_t> owner(static_cast<std::size_t>(atlas.width()) * atlas.height(), 0);
    std::set<char32_t> seen;
    for (const auto& c : font.chars) {
        if (!seen.insert(c.id).second) errors.push_back(name(c.id) + " appears twice");
        if (c.xadvance < 0) errors.push_back(name(c.id) + " has a negative advance");
        if (c.width < 0 || c.height < 0) {
            errors.push_back(name(c.id) + " has a negative size");
            continue;
        }
        // Characters without ink, such as the space, have no box and claim no pixels.
        if (c.width == 0 || c.height == 0) continue;
        if (c.x < 0 || c.y < 0 || c.x + c.width > atlas.width() || c.y + c.height > atlas.height()) {
            errors.push_back(name(c.id) + " lies outside the atlas");
            // Painting this box would index outside the owner map. Its pixels stay unclaimed, so
            // ink there is also counted as stray below.
            continue;
        }
        bool overlaps = false;
        for (int y = c.y; y < c.y + c.height; ++y)
            for (int x = c.x; x < c.x + c.width; ++x) {
                char32_t& slot = owner[static_cast<std::size_t>(y) * atlas.width() + x];
                // Only the first clash of each glyph is reported, or one overlap would produce a
                // message per pixel.
                if (slot != 0 && !overlaps) {
                    errors.push_back(name(c.id) + " overlaps " + name(slot - 1));
                    overlaps = true;
                }
                // Stored as id + 1 so that 0 can mean unclaimed even if a glyph has id 0; the
                // message above subtracts it again.
                slot = c.id + 1;
            }
    }
    int strayPixels = 0;
    for (int y = 0; y < atlas.height(); ++y)
        for (int x = 0; x < atlas.width(); ++x)
            if (owner[static_cast<std::size_t>(y) * atlas.width() + x] == 0 && atlas.pixel(x, y)[3] != 0)
                ++strayPixels;
    if (strayPixels > 0)
        errors.push_back(std::to_string(strayPixels) + " atlas pixels have ink outside every box");

    std::set<std::pair<char32_t, char32_t>> pairs;
    for (const auto& k : font.kernings) {
        if (!font.find(k.first) || !font.find(k.second))
            errors.push_back("kerning " + name(k.first) + " " + name(k.second) +
                             " names a missing character");
        if (k.amount == 0) errors.push_back("kerning " + name(k.first) + " " + name(k.second) + " is zero");
        if (!pairs.insert({k.first, k.second}).second)
            errors.push_back("kerning " + name(k.first) + " " + name(k.second) + " appears twice");
    }

    // These stay out of `errors`; ok() looks at both lists.
    for (char32_t p : required.points())
        if (!font.find(p)) report.missingRequired.push_back(p);
    // A character in both sets is reported only as required.
    for (char32_t p : wanted.points())
        if (!font.find(p) && !required.contains(p)) report.missingWanted.push_back(p);
    return report;
}

}  // namespace tallyhaven::fontbake
