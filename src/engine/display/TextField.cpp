/*
 * Turns a UTF-8 string into textured glyph quads inside a box and draws them. Setters store a
 * value and mark the layout stale; the box, bounds and line getters and draw() go through
 * layout(), which rebuilds the cached results when they are out of date. Layout splits the text
 * into paragraphs, wraps them in font pixels, then scales to units and groups the quads by texture
 * page. The caches are mutable, so even const getters may write to them.
 */
#include "engine/display/TextField.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/display/BitmapFont.h"
#include "engine/display/Texture.h"
#include "engine/display/Utf8.h"
#include "engine/render/Painter.h"

namespace engine {

namespace {

bool isSpace(char32_t c) {
    return c == U' ' || c == U'\t';
}

// Advance width of a run of code points (kerning included), in font pixels.
double measure(const BitmapFont& font, const char32_t* s, std::size_t n) {
    double w = 0;
    for (std::size_t i = 0; i < n; ++i) {
        if (const auto* g = font.glyph(s[i])) w += g->xAdvance;
        // Kerning counts between neighbours inside the run only: advances 10 and 12 with a kerning
        // of -1 measure 21.
        if (i + 1 < n) w += font.kerning(s[i], s[i + 1]);
    }
    return w;
}

// Lines of one paragraph wrapped to maxWidth (font pixels), as [begin, end) ranges.
void wrapParagraph(const BitmapFont& font, const std::u32string& text, std::size_t begin, std::size_t end,
                   double maxWidth, std::vector<std::pair<std::size_t, std::size_t>>& lines) {
    // Each turn emits one line. An empty paragraph measures 0 and gives one empty range, so blank
    // lines keep their height.
    std::size_t lineStart = begin;
    while (true) {
        if (measure(font, text.data() + lineStart, end - lineStart) <= maxWidth) {
            lines.emplace_back(lineStart, end);
            return;
        }
        // The longest prefix that fits, broken after the last space within it.
        std::size_t fit = lineStart;
        double w = 0;
        while (fit < end) {
            const auto* g = font.glyph(text[fit]);
            double next = w + (g ? g->xAdvance : 0);
            if (fit > lineStart) next += font.kerning(text[fit - 1], text[fit]);
            // A space may hang over the limit, so that the break falls after it. With 10-pixel
            // characters and a limit of 30, "abc de" runs on to fit = 4; trimming then makes the
            // line "abc" and the next one starts at "d".
            if (next > maxWidth && !isSpace(text[fit])) break;
            w = next;
            ++fit;
        }
        std::size_t brk = fit;
        while (brk > lineStart && !isSpace(text[brk - 1])) --brk;
        std::size_t lineEnd, nextStart;
        if (brk > lineStart) {
            lineEnd = brk;
            nextStart = brk;
        } else {
            // A word wider than the line is split where it stops fitting (at least one letter).
            lineEnd = std::max(fit, lineStart + 1);
            // Since at least one letter was taken, this lies past lineStart even in a box of width
            // 0, and the loop comes to an end.
            nextStart = lineEnd;
        }
        while (lineEnd > lineStart && isSpace(text[lineEnd - 1])) --lineEnd;
        while (nextStart < end && isSpace(text[nextStart])) ++nextStart;
        lines.emplace_back(lineStart, lineEnd);
        if (nextStart >= end) return;
        lineStart = nextStart;
    }
}

}  // namespace

// The font size floor is applied as it stands now; raising it later leaves this field alone until
// its size is set again. No layout is made here, as dirty_ starts out true.
TextField::TextField(double width, double height, std::string text, std::string fontName, double fontSize,
                     std::uint32_t color)
    : text_(std::move(text)),
      fontName_(std::move(fontName)),
      fontSize_(std::max(fontSize, minimumFontSize_)),
      color_(color),
      boxW_(std::max(0.0, width)),
      boxH_(std::max(0.0, height)) {}

// Only sets a flag, so ten setter calls before the next draw cost one layout.
void TextField::invalidate() {
    dirty_ = true;
    markContentChanged();
}

void TextField::setText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    invalidate();
}
void TextField::setFontName(std::string name) {
    if (name == fontName_) return;
    fontName_ = std::move(name);
    invalidate();
}
void TextField::setFontSize(double size) {
    // Raised to the floor before the comparison: asking for 6 under a floor of 10 changes nothing
    // on a field already at 10.
    size = std::max(size, minimumFontSize_);
    if (size == fontSize_) return;
    fontSize_ = size;
    invalidate();
}
void TextField::setColor(std::uint32_t color) {
    if (color == color_) return;
    color_ = color;
    invalidate();
}
void TextField::setHAlign(HAlign a) {
    if (a == hAlign_) return;
    hAlign_ = a;
    invalidate();
}
void TextField::setVAlign(VAlign a) {
    if (a == vAlign_) return;
    vAlign_ = a;
    invalidate();
}
void TextField::setAutoSize(AutoSize a) {
    if (a == autoSize_) return;
    autoSize_ = a;
    invalidate();
}
void TextField::setWordWrap(bool on) {
    if (on == wordWrap_) return;
    wordWrap_ = on;
    invalidate();
}
void TextField::setLeading(double units) {
    if (units == leading_) return;
    leading_ = units;
    invalidate();
}
void TextField::setWidth(double w) {
    w = std::max(0.0, w);
    if (w == boxW_) return;
    boxW_ = w;
    invalidate();
}
void TextField::setHeight(double h) {
    h = std::max(0.0, h);
    if (h == boxH_) return;
    boxH_ = h;
    invalidate();
}

double TextField::boxWidth() const {
    layout();
    return laidW_;
}
double TextField::boxHeight() const {
    layout();
    return laidH_;
}
Rect TextField::glyphBounds() const {
    layout();
    bool any = false;
    float l = 0, t = 0, r = 0, b = 0;
    for (const Run& run : runs_)
        for (const Vertex& v : run.vertices) {
            // The first vertex seeds the extremes; starting from 0 would pull the origin into the
            // bounds of text that lies away from it.
            if (!any) {
                l = r = v.x;
                t = b = v.y;
                any = true;
            }
            l = std::min(l, v.x), r = std::max(r, v.x), t = std::min(t, v.y), b = std::max(b, v.y);
        }
    return any ? Rect{l, t, r - l, b - t} : Rect{};
}

Rect TextField::textBounds() const {
    layout();
    return textBounds_;
}
int TextField::numLines() const {
    layout();
    return numLines_;
}

Rect TextField::boundsWith(const Matrix& m) const {
    return m.transformRect({0, 0, boxWidth(), boxHeight()});
}

Rect TextField::paintedBounds(const Matrix& m) const {
    // Text that does not fit runs out of its box, and glyphs reach a little past their advance.
    const Rect t = textBounds();
    // A font size of 20 pads each side by 5 units, so a text area of 100 by 24 counts as 110 by
    // 34.
    const double pad = fontSize_ * 0.25;
    const Rect box = boundsWith(m);
    if (t.isEmpty()) return box;
    return box.united(m.transformRect({t.x - pad, t.y - pad, t.width + 2 * pad, t.height + 2 * pad}));
}

// Returns early only when nothing changed and the registry still gives the same font. While no
// font is found it runs on each call, so one registered afterwards shows up without a setter call.
void TextField::layout() const {
    // A font registered later (or replaced) is picked up at the next change.
    if (!dirty_ && font_ && font_ == BitmapFont::get(fontName_)) return;
    dirty_ = false;
    // Results are reset before the early return below, so a missing font leaves no runs or bounds
    // of the previous layout.
    runs_.clear();
    numLines_ = 0;
    laidW_ = boxW_;
    laidH_ = boxH_;
    textBounds_ = {0, 0, 0, 0};
    font_ = BitmapFont::get(fontName_);
    if (!font_ || fontSize_ <= 0) {
        // Nothing can be drawn: the box sizes as for an empty text.
        if (autoSize_ == AutoSize::HORIZONTAL || autoSize_ == AutoSize::BOTH_DIRECTIONS) laidW_ = 0;
        if (autoSize_ == AutoSize::VERTICAL || autoSize_ == AutoSize::BOTH_DIRECTIONS) laidH_ = 0;
        return;
    }
    const BitmapFont& font = *font_;
    // Units per font pixel: a font of size 32 shown at 16 gives 0.5, and a box 100 units wide then
    // wraps at 200 font pixels.
    const double scale = fontSize_ / font.size();
    const bool sizesWidth = autoSize_ == AutoSize::HORIZONTAL || autoSize_ == AutoSize::BOTH_DIRECTIONS;
    const bool wraps = wordWrap_ && !sizesWidth;
    const double maxWidth = wraps ? boxW_ / scale : std::numeric_limits<double>::infinity();

    const std::u32string text = decodeUtf8(text_);
    std::vector<std::pair<std::size_t, std::size_t>> lines;
    if (!text.empty()) {
        std::size_t start = 0;
        // Goes one step past the last character to close the final paragraph. "a\r\nb" gives [0,
        // 1) and [3, 4), without the \r; a trailing "\n" adds an empty last line.
        for (std::size_t i = 0; i <= text.size(); ++i) {
            if (i == text.size() || text[i] == U'\n') {
                std::size_t end = i;
                if (end > start && text[end - 1] == U'\r') --end;
                wrapParagraph(font, text, start, end, maxWidth, lines);
                start = i + 1;
            }
        }
    }
    numLines_ = static_cast<int>(lines.size());
    const double lineHeight = font.lineHeight() * scale;
    // Leading goes between lines only: three lines of 20 with a leading of 4 are 68 high. The
    // empty case is kept apart because size() - 1 would wrap around.
    const double textHeight = lines.empty() ? 0 : lines.size() * lineHeight + (lines.size() - 1) * leading_;
    std::vector<double> widths;
    double maxLine = 0;
    for (const auto& [b, e] : lines) {
        widths.push_back(measure(font, text.data() + b, e - b) * scale);
        maxLine = std::max(maxLine, widths.back());
    }
    // Has to come before the alignment below, which measures from the final box.
    if (sizesWidth) laidW_ = maxLine;
    if (autoSize_ == AutoSize::VERTICAL || autoSize_ == AutoSize::BOTH_DIRECTIONS) laidH_ = textHeight;

    // Goes negative when the text is taller than its box: 30 units centred in 20 start at -5 and
    // run over evenly at both ends.
    double top = 0;
    if (vAlign_ == VAlign::CENTER) top = (laidH_ - textHeight) / 2;
    if (vAlign_ == VAlign::BOTTOM) top = laidH_ - textHeight;
    const std::uint8_t cr = (color_ >> 16) & 0xFF, cg = (color_ >> 8) & 0xFF, cb = color_ & 0xFF;
    double minX = std::numeric_limits<double>::infinity();
    for (std::size_t li = 0; li < lines.size(); ++li) {
        const auto [b, e] = lines[li];
        double x = 0;
        if (hAlign_ == HAlign::CENTER) x = (laidW_ - widths[li]) / 2;
        if (hAlign_ == HAlign::RIGHT) x = laidW_ - widths[li];
        minX = std::min(minX, x);
        const double y = top + li * (lineHeight + leading_);
        for (std::size_t i = b; i < e; ++i) {
            const BitmapFont::Glyph* g = font.glyph(text[i]);
            if (!g) g = font.glyph(U'?');
            // A glyph without a texture draws nothing but still moves x by its advance below.
            if (g && g->texture) {
                const Texture* page = font.pageOf(*g).get();
                // One run per page lets draw() make a single call for each texture. The iterator
                // is looked up anew for each character, as an insertion can move the runs.
                auto run =
                    std::find_if(runs_.begin(), runs_.end(), [&](const Run& r) { return r.texture == page; });
                if (run == runs_.end()) run = runs_.insert(runs_.end(), Run{page, {}, {}});
                // Texture coordinates refer to the whole page image, not to the glyph: a glyph at
                // pixel 64 of a page 256 wide has u0 = 0.25.
                const Rect& px = g->texture->pixelRegion();
                const double iw = g->texture->data()->width(), ih = g->texture->data()->height();
                const float l = float(x + g->xOffset * scale), t = float(y + g->yOffset * scale);
                const float r = float(l + g->width * scale), bt = float(t + g->height * scale);
                const float u0 = float(px.x / iw), v0 = float(px.y / ih);
                const float u1 = float(px.right() / iw), v1 = float(px.bottom() / ih);
                const int base = static_cast<int>(run->vertices.size());
                run->vertices.push_back({l, t, cr, cg, cb, 255, u0, v0});
                run->vertices.push_back({r, t, cr, cg, cb, 255, u1, v0});
                run->vertices.push_back({l, bt, cr, cg, cb, 255, u0, v1});
                run->vertices.push_back({r, bt, cr, cg, cb, 255, u1, v1});
                // Two triangles sharing the edge from top right to bottom left, both wound the
                // same way; with base 4 they are 4, 5, 6 and 5, 7, 6.
                run->indices.insert(run->indices.end(),
                                    {base, base + 1, base + 2, base + 1, base + 3, base + 2});
            }
            if (g) x += g->xAdvance * scale;
            if (i + 1 < e) x += font.kerning(text[i], text[i + 1]) * scale;
        }
    }
    if (!lines.empty()) textBounds_ = {minX, top, maxLine, textHeight};
}

// The quads are in local space and the matrix and alpha go along with each call, so moving or
// fading the field needs no new layout.
void TextField::draw(Painter& painter, const Matrix& matrix, double alpha) {
    layout();
    for (const Run& r : runs_)
        painter.drawTriangles(r.vertices.data(), r.vertices.size(), r.indices.data(), r.indices.size(),
                              matrix, alpha, r.texture);
}

}  // namespace engine
