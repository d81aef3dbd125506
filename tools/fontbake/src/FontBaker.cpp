/*
 * Bakes the requested characters into one atlas picture and the descriptor that locates them. Each
 * character is rendered from the first font file that has it, then all boxes are packed, and only
 * then is the atlas created and filled, since its size comes from the packing. `placed` and
 * `boxes` run in parallel, and the character set's sorted order carries through to the descriptor,
 * whose lookups need it.
 */
#include "FontBaker.h"

#include <algorithm>
#include <memory>
#include <stdexcept>

#include "ShelfPacker.h"

namespace tallyhaven::fontbake {

namespace {

// Each glyph box keeps one transparent pixel inside its edges, so a quad drawn with linear filtering
// fades its outermost ink into nothing instead of cutting it off at the box's edge.
constexpr int BOX_MARGIN = 1;

// Closes FreeType on every way out of bake(), including exceptions.
struct LibraryHandle {
    FT_Library library = nullptr;
    LibraryHandle() {
        if (FT_Init_FreeType(&library) != 0) throw std::runtime_error("FreeType cannot start");
    }
    ~LibraryHandle() { FT_Done_FreeType(library); }
};

struct Placed {
    char32_t id;
    std::size_t source;  // index of the file the glyph came from
    unsigned glyphIndex;
    FontSource::Glyph glyph;
};

}  // namespace

FontBaker::Result FontBaker::bake(const Options& options) {
    if (options.fontFiles.empty()) throw std::runtime_error("no font file given");
    if (options.size < 4 || options.size > 512) throw std::runtime_error("size must be 4..512 px");
    if (options.chars.points().empty()) throw std::runtime_error("no code points requested");

    // Declared before the sources so that it is destroyed after them: each source releases its
    // face, which must happen while the library is still open.
    LibraryHandle ft;
    std::vector<std::unique_ptr<FontSource>> sources;
    for (const std::string& path : options.fontFiles)
        sources.push_back(std::make_unique<FontSource>(ft.library, path, options.size, options.kerning));

    Result result;
    std::vector<Placed> placed;
    std::vector<int> takenPerSource(sources.size(), 0);
    for (char32_t point : options.chars.points()) {
        std::size_t s = 0;
        unsigned index = 0;
        // Glyph index 0 is FreeType's answer for a character the font lacks, so the search moves
        // on to the next file.
        for (; s < sources.size(); ++s)
            if ((index = sources[s]->glyphIndex(point)) != 0) break;
        if (index == 0) {
            result.missing.push_back(point);
            continue;
        }
        placed.push_back({point, s, index, sources[s]->render(index)});
        ++takenPerSource[s];
    }
    if (placed.empty()) throw std::runtime_error("none of the requested code points is in the font");

    std::vector<ShelfPacker::Box> boxes;
    for (const Placed& p : placed) {
        // A glyph without ink asks for an empty box and keeps only its advance. A 20x30 glyph asks
        // for 22x32.
        const bool ink = p.glyph.width > 0 && p.glyph.height > 0;
        boxes.push_back(
            {ink ? p.glyph.width + 2 * BOX_MARGIN : 0, ink ? p.glyph.height + 2 * BOX_MARGIN : 0});
    }
    // The packed positions are read back from these same entries below, by index.
    const auto [atlasWidth, atlasHeight] = ShelfPacker::pack(boxes, options.padding, options.maxSide);

    BitmapFontDescriptor& d = result.descriptor;
    d.face = options.face.empty() ? sources.front()->familyName() : options.face;
    d.size = options.size;
    d.lineHeight = sources.front()->lineHeight();
    d.base = sources.front()->base();
    d.scaleW = atlasWidth;
    d.scaleH = atlasHeight;
    // White everywhere, coverage in alpha: tinting multiplies white into any colour, and transparent
    // texels keep white so filtering at glyph edges never darkens them.
    result.atlas = RgbaImage(atlasWidth, atlasHeight, 0xFFFFFF00);

    for (std::size_t i = 0; i < placed.size(); ++i) {
        const Placed& p = placed[i];
        const ShelfPacker::Box& box = boxes[i];
        BitmapFontDescriptor::Char c;
        c.id = p.id;
        c.xadvance = p.glyph.advance;
        if (box.width > 0) {
            c.x = box.x;
            c.y = box.y;
            c.width = box.width;
            c.height = box.height;
            c.xoffset = p.glyph.left - BOX_MARGIN;
            // `top` is measured upwards from the baseline, while yoffset runs down from the line's
            // top. With base 60 and top 45 the ink starts at 15, and the margin moves the box to
            // 14.
            c.yoffset = d.base - p.glyph.top - BOX_MARGIN;
            // Only alpha is written, and only inside the margin, which stays transparent.
            for (int y = 0; y < p.glyph.height; ++y)
                for (int x = 0; x < p.glyph.width; ++x)
                    result.atlas.pixel(box.x + BOX_MARGIN + x, box.y + BOX_MARGIN + y)[3] =
                        p.glyph.coverage[static_cast<std::size_t>(y) * p.glyph.width + x];
        }
        d.chars.push_back(c);
    }

    // Kerning only exists between glyphs of one file.
    for (const Placed& left : placed)
        for (const Placed& right : placed) {
            // Glyph indices have meaning only within their own file.
            if (left.source != right.source) continue;
            const int amount = sources[left.source]->kerning(left.glyphIndex, right.glyphIndex);
            // Zero amounts are left out because the descriptor's lookup already returns 0 for an
            // unlisted pair. The nested loops over sorted characters leave the pairs sorted by
            // first, then second.
            if (amount != 0) d.kernings.push_back({left.id, right.id, amount});
        }

    for (std::size_t s = 0; s < sources.size(); ++s)
        result.notes.push_back(sources[s]->path() + ": " + std::to_string(takenPerSource[s]) +
                               " glyphs, kerning from " + sources[s]->kerningOrigin());
    return result;
}

}  // namespace tallyhaven::fontbake
