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
};

}  // namespace tallyhaven
