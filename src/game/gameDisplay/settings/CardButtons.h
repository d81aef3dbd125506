#pragma once
#include <cstdint>
#include <memory>
#include <string>

namespace tallyhaven {

class TextButton;

// The flat text buttons of the settings card and of the card that asks before an import.
class CardButtons {
  public:
    static constexpr std::uint32_t BLUE = 0x0570CF;
    static constexpr std::uint32_t GREY = 0x8A8A8A;

    static std::shared_ptr<TextButton> make(double width, double height, std::uint32_t color);
    // A new label, drawn at once.
    static void setLabel(TextButton& button, const std::string& text);
};

}  // namespace tallyhaven
