#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/display/DisplayObject.h"
#include "engine/render/Vertex.h"

namespace engine {

class BitmapFont;
class Texture;

enum class HAlign { LEFT, CENTER, RIGHT };
enum class VAlign { TOP, CENTER, BOTTOM };
// Which sides of the box follow the text: NONE keeps the box as given; HORIZONTAL sizes the width
// to one unwrapped line set; VERTICAL keeps the width (wrapping there) and sizes the height;
// BOTH_DIRECTIONS sizes both without wrapping.
enum class AutoSize { NONE, HORIZONTAL, VERTICAL, BOTH_DIRECTIONS };

// Text in a box, drawn with a registered bitmap font. UTF-8; "\n" breaks lines. The layout is
// made only when the text, the font, the size or the box change, never per frame. The whole box is
// the touch area. setWidth / setHeight resize the box (they do not scale the field).
class TextField : public DisplayObject {
  public:
    TextField(double width, double height, std::string text = "", std::string fontName = "",
              double fontSize = 12, std::uint32_t color = 0x000000);

    void setText(std::string text);
    const std::string& text() const { return text_; }
    void setFontName(std::string name);
    const std::string& fontName() const { return fontName_; }
    // A text is never set smaller than minimumFontSize(): asked for less, it takes that size.
    void setFontSize(double size);
    double fontSize() const { return fontSize_; }
    // The least type size of the text fields made or resized from now on (units of their own
    // space), as a reader's "minimum font size" setting; 0 (the default) sets no floor. The one
    // setting is shared by every text field of the process, so its owner resets it when done.
    static void setMinimumFontSize(double size) { minimumFontSize_ = size; }
    static double minimumFontSize() { return minimumFontSize_; }
    void setColor(std::uint32_t color);
    std::uint32_t color() const { return color_; }
    void setHAlign(HAlign a);
    HAlign hAlign() const { return hAlign_; }
    void setVAlign(VAlign a);
    VAlign vAlign() const { return vAlign_; }
    void setAutoSize(AutoSize a);
    AutoSize autoSize() const { return autoSize_; }
    // Breaks lines at the box width (between words; a word longer than the box is split).
    void setWordWrap(bool on);
    bool wordWrap() const { return wordWrap_; }
    // Extra space between lines, in units.
    void setLeading(double units);
    double leading() const { return leading_; }

    void setWidth(double w) override;
    void setHeight(double h) override;
    // The box, after auto-sizing.
    double boxWidth() const;
    double boxHeight() const;
    // The area the laid-out lines cover, in local space (line boxes: advance wide, line high).
    Rect textBounds() const;
    // The area the glyphs themselves are drawn on, in local space; empty when nothing is drawn.
    Rect glyphBounds() const;
    int numLines() const;

    Rect boundsWith(const Matrix& m) const override;
    Rect paintedBounds(const Matrix& m) const override;

  protected:
    void draw(Painter& painter, const Matrix& matrix, double alpha) override;

  private:
    struct Run {  // the glyph quads drawn from one texture
        const Texture* texture;
        std::vector<Vertex> vertices;
        std::vector<int> indices;
    };
    void invalidate();
    void layout() const;

    std::string text_, fontName_;
    double fontSize_;
    static inline double minimumFontSize_ = 0;
    std::uint32_t color_;
    double boxW_, boxH_;
    HAlign hAlign_ = HAlign::LEFT;
    VAlign vAlign_ = VAlign::TOP;
    AutoSize autoSize_ = AutoSize::NONE;
    bool wordWrap_ = true;
    double leading_ = 0;

    mutable bool dirty_ = true;
    mutable std::shared_ptr<BitmapFont> font_;  // keeps the atlas alive while we draw from it
    mutable std::vector<Run> runs_;
    mutable Rect textBounds_;
    mutable double laidW_ = 0, laidH_ = 0;
    mutable int numLines_ = 0;
};

}  // namespace engine
