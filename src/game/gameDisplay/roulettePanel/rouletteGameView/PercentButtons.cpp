#include "game/gameDisplay/roulettePanel/rouletteGameView/PercentButtons.h"

#include "game/MainScene.h"
#include "game/utils/ColorChanger.h"
#include "game/utils/TextButton.h"

namespace tallyhaven {

namespace {
constexpr double PRESSED_BRIGHTNESS = 0.8;
constexpr double TEXT_SIZE = 11;
}  // namespace

PercentButtons::PercentButtons() {
    for (int i = 0; i < NUM_BUTTONS; ++i) {
        auto b = std::make_shared<TextButton>();
        b->setWidthAndHeight(BUTTON_WIDTH, BUTTON_HEIGHT);
        b->setBackgroundColors(COLOR, ColorChanger::changeBrightness(COLOR, PRESSED_BRIGHTNESS), LOCK_COLOR);
        b->setTextColors(0xFFFFFF, 0xB0B0B0);
        b->tf->setFontName(MainScene::BODY_FONT);
        b->tf->setFontSize(TEXT_SIZE);
        b->tf->setText(std::to_string(PERCENTS[i]) + "%");
        b->setX(i * (BUTTON_WIDTH + GAP));
        b->update();
        addChild(b);
        clickSubs[i] = b->addEventListener(TextButton::CLICK, [this, i] {
            lastClickedPercent = PERCENTS[i];
            dispatchEventWith(PERCENT_CLICKED);
        });
        aButtons[i] = b;
    }
}

PercentButtons::~PercentButtons() = default;

void PercentButtons::lock() {
    for (auto& b : aButtons) b->lock();
}

void PercentButtons::unlock() {
    for (auto& b : aButtons) b->unlock();
}

}  // namespace tallyhaven
