/*
 * Builds buttons whose pressed background is the given colour at 0.8 brightness, and relabels
 * them.
 */
#include "game/gameDisplay/settings/CardButtons.h"

#include "game/utils/ColorChanger.h"
#include "game/utils/TextButton.h"

namespace tallyhaven {

namespace {
constexpr double LABEL_SIZE = 13;
constexpr double PRESSED_BRIGHTNESS = 0.8;
}  // namespace

std::shared_ptr<TextButton> CardButtons::make(double width, double height, std::uint32_t color) {
    auto button = TextButton::make(color, ColorChanger::changeBrightness(color, PRESSED_BRIGHTNESS), color,
                                   0xFFFFFF, 0xFFFFFF, LABEL_SIZE);
    button->setWidthAndHeight(width, height);
    // The size is set first, so that this update draws the button with it; setLabel likewise
    // updates after changing the text.
    button->update();
    return button;
}

void CardButtons::setLabel(TextButton& button, const std::string& text) {
    button.tf->setText(text);
    button.update();
}

}  // namespace tallyhaven
