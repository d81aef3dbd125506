#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/display/TextField.h"

namespace tallyhaven {

// The two kinds of text the screens put over their pictures. Neither takes touches: the picture
// or area under a text is what the player means to touch.
class TextFields {
  public:
    // One line, as large as its text.
    static std::shared_ptr<engine::TextField> line(const std::string& text, const char* font, double size,
                                                   std::uint32_t color);
    // A column of the given width that wraps its text and grows downwards.
    static std::shared_ptr<engine::TextField> column(double width, const std::string& text, const char* font,
                                                     double size, std::uint32_t color,
                                                     engine::HAlign align = engine::HAlign::LEFT);
    // Puts the text on one line at `size`, then makes the type smaller in half-unit steps, down to
    // `minSize` at most, until the line is no wider than `width`. Long amounts and long Russian
    // words thus stay on their line instead of running into their neighbours.
    static void fitOneLine(engine::TextField& tf, const std::string& text, double size, double width,
                           double minSize);
};

}  // namespace tallyhaven
