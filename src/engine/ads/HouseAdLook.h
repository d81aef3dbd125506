#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/display/Shape.h"
#include "engine/display/Sprite.h"
#include "engine/display/TextField.h"

namespace engine {

// The colours and the two small parts that the house ads' banner and interstitial share.
class HouseAdLook {
  public:
    static constexpr std::uint32_t CARD_TOP = 0x5B9BFF;
    static constexpr std::uint32_t CARD_BOTTOM = 0x2C5FCF;
    static constexpr std::uint32_t BADGE = 0xF6C343;
    static constexpr std::uint32_t BADGE_TEXT = 0x3A2A00;
    static constexpr std::uint32_t TEXT = 0xFFFFFF;

    // A rounded card with a vertical gradient and a light outline.
    static std::shared_ptr<Shape> card(double x, double y, double width, double height, double radius);
    // The yellow label that marks every ad ("Ad"), height h, its top left at (x, y); as wide as
    // its word needs, at least one and a half times its height.
    static std::shared_ptr<Sprite> badge(double x, double y, double h, const std::string& fontName,
                                         const std::string& text);
    // A single centred line of text in the box; a line longer than the box is set smaller to fit
    // (words differ in length from one language to another).
    static std::shared_ptr<TextField> line(double x, double y, double width, double height,
                                           const std::string& text, const std::string& fontName,
                                           double fontSize, std::uint32_t color);
};

}  // namespace engine
