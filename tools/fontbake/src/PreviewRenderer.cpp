/*
 * Draws one text at several sizes onto a single canvas, using the metrics and the alpha channel of
 * a baked atlas. render first measures each line to size the canvas, then calls drawLine for each,
 * which moves a pen along the text and hands visible glyphs to drawGlyph. drawGlyph works
 * backwards from canvas pixels to atlas positions and lets sampleAlpha filter between texels.
 * Sizes are turned into a scale relative to the size the font was baked at, and positions stay
 * fractional until pixels are chosen.
 */
#include "PreviewRenderer.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace tallyhaven::fontbake {

namespace {

constexpr std::uint32_t GROUND = 0x262B36FF;
constexpr int MARGIN = 16;

// Mixes a colour into the pixel and leaves its alpha byte alone, so the canvas stays as opaque as
// GROUND made it. White at alpha 0.5 over a red value of 38 gives 146.5, rounded to 147.
void blend(std::uint8_t* pixel, std::uint8_t r, std::uint8_t g, std::uint8_t b, double alpha) {
    alpha = std::clamp(alpha, 0.0, 1.0);
    pixel[0] = static_cast<std::uint8_t>(std::lround(pixel[0] * (1 - alpha) + r * alpha));
    pixel[1] = static_cast<std::uint8_t>(std::lround(pixel[1] * (1 - alpha) + g * alpha));
    pixel[2] = static_cast<std::uint8_t>(std::lround(pixel[2] * (1 - alpha) + b * alpha));
}

}  // namespace

// Both arguments are kept by reference and must outlive the renderer.
PreviewRenderer::PreviewRenderer(const BitmapFontDescriptor& descriptor, const RgbaImage& atlas)
    : m_font(descriptor), m_atlas(atlas) {
    // Glyph rectangles are given in atlas pixels, so a picture of another size would make them
    // point at the wrong texels.
    if (atlas.width() != descriptor.scaleW || atlas.height() != descriptor.scaleH)
        throw std::runtime_error("the atlas picture is not the size the descriptor says");
    // The size is the divisor of each scale computed in render.
    if (descriptor.size <= 0) throw std::runtime_error("the descriptor's size is not positive");
}

RgbaImage PreviewRenderer::render(const std::u32string& text, const std::vector<int>& pixelSizes) const {
    if (pixelSizes.empty()) throw std::invalid_argument("no preview size given");
    double width = 0;
    double height = MARGIN;
    for (int size : pixelSizes) {
        const double scale = static_cast<double>(size) / m_font.size;
        width = std::max(width, measure(text, scale));
        // Rounded up line by line, exactly as top advances below, so the canvas ends one margin
        // under the last line. With size 32, lineHeight 40 and previews of 16 and 24 px, the
        // height is 16 + 20 + 16 + 30 + 16 = 98 and the lines start at 16 and 52.
        height += std::ceil(m_font.lineHeight * scale) + MARGIN;
    }
    RgbaImage canvas(static_cast<int>(std::ceil(width)) + 2 * MARGIN, static_cast<int>(height), GROUND);
    int top = MARGIN;
    for (int size : pixelSizes) {
        const double scale = static_cast<double>(size) / m_font.size;
        drawLine(canvas, text, scale, MARGIN, top);
        top += static_cast<int>(std::ceil(m_font.lineHeight * scale)) + MARGIN;
    }
    return canvas;
}

// Has to advance the pen by the same rules as drawLine, or the canvas and the baseline would not
// match the text. A missing code point takes the width of a space, or a quarter of the font size
// if there is no space either.
double PreviewRenderer::measure(const std::u32string& text, double scale) const {
    double pen = 0;
    const auto* space = m_font.find(U' ');
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto* c = m_font.find(text[i]);
        pen += (c ? c->xadvance : (space ? space->xadvance : m_font.size / 4)) * scale;
        if (i + 1 < text.size()) pen += m_font.kerning(text[i], text[i + 1]) * scale;
    }
    return pen;
}

void PreviewRenderer::drawLine(RgbaImage& canvas, const std::u32string& text, double scale, int left,
                               int top) const {
    const int baseline = top + static_cast<int>(std::lround(m_font.base * scale));
    const int lineWidth = static_cast<int>(std::ceil(measure(text, scale)));
    for (int x = left; x < left + lineWidth && x < canvas.width(); ++x)
        blend(canvas.pixel(x, baseline), 90, 110, 160, 1);

    const auto* space = m_font.find(U' ');
    double pen = left;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto* c = m_font.find(text[i]);
        if (c) {
            // A glyph without a bitmap, such as a space, only moves the pen.
            if (c->width > 0)
                drawGlyph(canvas, *c, pen + c->xoffset * scale, top + c->yoffset * scale, scale);
            pen += c->xadvance * scale;
        } else {
            const double advance = (space ? space->xadvance : m_font.size / 4) * scale;
            // The frame is drawn inside the advance so that neighbouring frames stay apart: a pen
            // at 20 with an advance of 8 gives columns 21 to 27.
            const int x0 = static_cast<int>(pen) + 1, x1 = static_cast<int>(pen + advance) - 1;
            const int y0 = top + 1, y1 = baseline;
            for (int x = x0; x <= x1; ++x) {
                blend(canvas.pixel(x, y0), 230, 40, 40, 1);
                blend(canvas.pixel(x, y1), 230, 40, 40, 1);
            }
            for (int y = y0; y <= y1; ++y) {
                blend(canvas.pixel(x0, y), 230, 40, 40, 1);
                blend(canvas.pixel(x1, y), 230, 40, 40, 1);
            }
            pen += advance;
        }
        if (i + 1 < text.size()) pen += m_font.kerning(text[i], text[i + 1]) * scale;
    }
}

void PreviewRenderer::drawGlyph(RgbaImage& canvas, const BitmapFontDescriptor::Char& c, double left,
                                double top, double scale) const {
    const double right = left + c.width * scale, bottom = top + c.height * scale;
    // Clipped to the canvas, since offsets and kerning can carry a glyph over its edge.
    const int x0 = std::max(0, static_cast<int>(std::floor(left)));
    const int y0 = std::max(0, static_cast<int>(std::floor(top)));
    const int x1 = std::min(canvas.width(), static_cast<int>(std::ceil(right)));
    const int y1 = std::min(canvas.height(), static_cast<int>(std::ceil(bottom)));
    for (int y = y0; y < y1; ++y) {
        const double cy = y + 0.5;
        // A pixel belongs to the glyph only if its centre does. With left at 10.6, column 10 has
        // its centre at 10.5 and is skipped, so drawing starts at column 11.
        if (cy < top || cy >= bottom) continue;
        for (int x = x0; x < x1; ++x) {
            const double cx = x + 0.5;
            if (cx < left || cx >= right) continue;
            // Texel-centre convention of GPU samplers: texel k covers [k, k + 1) and is sampled at k + 0.5.
            const double u = c.x + (cx - left) / scale - 0.5;
            const double v = c.y + (cy - top) / scale - 0.5;
            blend(canvas.pixel(x, y), 255, 255, 255, sampleAlpha(u, v));
        }
    }
}

// Weights the four nearest texels by distance: u = 5.25 takes 0.75 of column 5 and 0.25 of column
// 6. A whole u and v return one texel unchanged.
double PreviewRenderer::sampleAlpha(double u, double v) const {
    const auto texel = [&](int x, int y) {
        x = std::clamp(x, 0, m_atlas.width() - 1);
        y = std::clamp(y, 0, m_atlas.height() - 1);
        return m_atlas.pixel(x, y)[3] / 255.0;
    };
    // floor and not a plain cast, because u and v can drop to -0.5 at the atlas edge; a cast would
    // round towards zero and make the weights negative.
    const int x = static_cast<int>(std::floor(u)), y = static_cast<int>(std::floor(v));
    const double fx = u - x, fy = v - y;
    const double top = texel(x, y) * (1 - fx) + texel(x + 1, y) * fx;
    const double bottom = texel(x, y + 1) * (1 - fx) + texel(x + 1, y + 1) * fx;
    return top * (1 - fy) + bottom * fy;
}

}  // namespace tallyhaven::fontbake
