/*
 * Lays out the bid buttons and turns a click on one of them into a single event for the whole row.
 * The event carries no number, so the listener reads it from getLastClickedPercent.
 */
#include "game/gameDisplay/roulettePanel/rouletteGameView/PercentButtons.h"

#include "game/utils/ColorChanger.h"
#include "game/utils/TextButton.h"

namespace tallyhaven {

namespace {
constexpr double PRESSED_BRIGHTNESS = 0.8;
constexpr double TEXT_SIZE = 11;
constexpr std::uint32_t LOCKED_TEXT_COLOR = 0xB0B0B0;
}  // namespace

PercentButtons::PercentButtons() {
    for (int i = 0; i < NUM_BUTTONS; ++i) {
        auto b = TextButton::make(COLOR, ColorChanger::changeBrightness(COLOR, PRESSED_BRIGHTNESS),
                                  LOCK_COLOR, 0xFFFFFF, LOCKED_TEXT_COLOR, TEXT_SIZE);
        b->setWidthAndHeight(BUTTON_WIDTH, BUTTON_HEIGHT);
        b->tf->setText(std::to_string(PERCENTS[i]) + "%");
        // At 37 wide with a gap of 4, the buttons start at 0, 41, 82 and 123.
        b->setX(i * (BUTTON_WIDTH + GAP));
        b->update();
        addChild(b);
        clickSubs[i] = b->addEventListener(TextButton::CLICK, [this, i] {
            // Stored before the event goes out, because the listener reads it while the event is
            // being handled.
            lastClickedPercent = PERCENTS[i];
            dispatchEventWith(PERCENT_CLICKED);
        });
        aButtons[i] = b;
    }
}

PercentButtons::~PercentButtons() = default;

void PercentButtons::setButtonSize(double width, double height) {
    for (int i = 0; i < NUM_BUTTONS; ++i) {
        aButtons[i]->setWidthAndHeight(width, height);
        aButtons[i]->setX(i * (width + GAP));
        aButtons[i]->update();
    }
}

void PercentButtons::lock() {
    for (auto& b : aButtons) b->lock();
}

void PercentButtons::unlock() {
    for (auto& b : aButtons) b->unlock();
}

}  // namespace tallyhaven
