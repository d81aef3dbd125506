#pragma once

#include <string>
#include <vector>

#include "BitmapFontDescriptor.h"
#include "RgbaImage.h"

namespace tallyhaven::fontbake {

// Sets a line of text from a baked atlas the way the game's renderer does — pen advance, kerning,
// linear filtering when scaled — so the bake can be looked at before anything else uses it.
class PreviewRenderer {
  public:
    PreviewRenderer(const BitmapFontDescriptor& descriptor, const RgbaImage& atlas);

    // One line per pixel size, white on a dark ground, each with its baseline drawn faintly. A code
    // point missing from the atlas shows as a red frame one space wide.
    RgbaImage render(const std::u32string& text, const std::vector<int>& pixelSizes) const;

  private:
    // Width in pixels of `text` at `scale`.
    double measure(const std::u32string& text, double scale) const;
    void drawLine(RgbaImage& canvas, const std::u32string& text, double scale, int left, int top) const;
    void drawGlyph(RgbaImage& canvas, const BitmapFontDescriptor::Char& c, double left, double top,
                   double scale) const;
    // Alpha of the atlas at a texel position, bilinear, clamped to the atlas as a GPU sampler does.
    double sampleAlpha(double u, double v) const;

    const BitmapFontDescriptor& m_font;
    const RgbaImage& m_atlas;
};

}  // namespace tallyhaven::fontbake
