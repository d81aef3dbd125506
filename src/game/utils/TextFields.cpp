/*
 * Makes auto-sized text fields that ignore touches, and shrinks an existing field's type until its
 * text fits a width. The factories pass zero for each dimension that auto-sizing determines.
 */
#include "game/utils/TextFields.h"

#include <algorithm>
#include <cmath>

namespace tallyhaven {

std::shared_ptr<engine::TextField> TextFields::line(const std::string& text, const char* font, double size,
                                                    std::uint32_t color) {
    auto tf = std::make_shared<engine::TextField>(0, 0, text, font, size, color);
    tf->setAutoSize(engine::AutoSize::BOTH_DIRECTIONS);
    tf->setTouchable(false);
    return tf;
}

void TextFields::fitOneLine(engine::TextField& tf, const std::string& text, double size, double width,
                            double minSize) {
    tf.setWordWrap(false);
    if (tf.text() != text) tf.setText(text);
    // Going back to the full size first lets a field shrunk for a long text grow again for a short
    // one.
    if (tf.fontSize() != size) tf.setFontSize(size);
    const double full = tf.textBounds().width;
    if (full <= width) return;
    // The width follows the size closely: start from the proportional size, on the half-unit grid.
    double s = std::max(minSize, std::floor(size * width / full * 2) / 2);
    // With size 20, width 100 and a measured 130, 15.38 rounds down to 15, and the loop takes off
    // further halves if needed. At minSize it stops, even if the line is still too wide.
    tf.setFontSize(s);
    while (s > minSize && tf.textBounds().width > width) {
        s = std::max(minSize, s - 0.5);
        tf.setFontSize(s);
    }
}

std::shared_ptr<engine::TextField> TextFields::column(double width, const std::string& text, const char* font,
                                                      double size, std::uint32_t color,
                                                      engine::HAlign align) {
    auto tf = std::make_shared<engine::TextField>(width, 0, text, font, size, color);
    tf->setAutoSize(engine::AutoSize::VERTICAL);
    tf->setHAlign(align);
    tf->setTouchable(false);
    return tf;
}

}  // namespace tallyhaven
