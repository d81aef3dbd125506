#include "game/utils/TextFields.h"

namespace tallyhaven {

std::shared_ptr<engine::TextField> TextFields::line(const std::string& text, const char* font, double size,
                                                    std::uint32_t color) {
    auto tf = std::make_shared<engine::TextField>(0, 0, text, font, size, color);
    tf->setAutoSize(engine::AutoSize::BOTH_DIRECTIONS);
    tf->setTouchable(false);
    return tf;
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
