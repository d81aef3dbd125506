/*
 * Shows a captioned row of three buttons for choosing the display size. A click only writes the
 * choice to the options; the highlight follows from the options' DISPLAY_SIZE_CHANGED event, so it
 * also follows a change made elsewhere. updateLang refills the texts and then repaints the choice,
 * and the constructor uses it for the first fill.
 */
#include "game/gameDisplay/settings/DisplaySizeRow.h"

#include "engine/display/Quad.h"
#include "engine/display/TextField.h"
#include "game/appStringsSystem/AppString.h"
#include "game/gameDisplay/SoundPlayerNames.h"
#include "game/utils/ColorChanger.h"
#include "game/utils/Fonts.h"
#include "game/utils/SoundPlayerSingleton.h"
#include "game/utils/TextButton.h"
#include "game/utils/TextFields.h"

namespace tallyhaven {

namespace {
const AppString CAPTION("Display size|Размер экрана");
// The order matters: a button's index is cast directly to PlayerOptions::DisplaySize and back, so
// the labels must stand in the order of that enum's values.
const std::array<AppString, 3> LABELS{AppString("Auto|Авто"), AppString("Normal|Обычный"),
                                      AppString("Large|Крупный")};

constexpr double MARGIN = 12;
constexpr double CAPTION_SIZE = 12;
constexpr double CAPTION_Y = 3;
constexpr double BUTTON_TEXT_SIZE = 11;
constexpr double BUTTON_HEIGHT = 18;
constexpr double BUTTON_GAP = 4;
constexpr double BUTTONS_Y = 18;
constexpr std::uint32_t TEXT_COLOR = 0x2B2B2B;
constexpr std::uint32_t DIVIDER_COLOR = 0xB9B9B9;
constexpr std::uint32_t CHOSEN_COLOR = 0x0570CF;
constexpr std::uint32_t OTHER_COLOR = 0xB4B4B4;
constexpr double PRESSED_BRIGHTNESS = 0.8;
}  // namespace

DisplaySizeRow::DisplaySizeRow(double w, PlayerOptions& o) : options(o), width(w) {
    auto divider = std::make_shared<engine::Quad>(width - 2 * MARGIN, 1, DIVIDER_COLOR);
    divider->setX(MARGIN);
    divider->setTouchable(false);
    addChild(divider);
    tfCaption = TextFields::line("", Fonts::BODY, CAPTION_SIZE, TEXT_COLOR);
    tfCaption->setPosition(MARGIN, CAPTION_Y);
    addChild(tfCaption);

    // Two margins and two gaps come off the width and the rest is split in three: a row 200 wide
    // gives buttons of 56 at x 12, 72 and 132, the last ending at 188. updateLang repeats this
    // formula for the sizes, so the two must change together.
    const double buttonWidth = (width - 2 * MARGIN - 2 * BUTTON_GAP) / 3;
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        auto& b = buttons[i];
        b = TextButton::make(OTHER_COLOR, ColorChanger::changeBrightness(OTHER_COLOR, PRESSED_BRIGHTNESS),
                             OTHER_COLOR, 0xFFFFFF, 0xFFFFFF, BUTTON_TEXT_SIZE);
        b->setPosition(MARGIN + static_cast<double>(i) * (buttonWidth + BUTTON_GAP), BUTTONS_Y);
        addChild(b);
        // The index is captured by value, as each handler needs its own after the loop ends.
        clickSubs[i] = b->addEventListener(TextButton::CLICK, [this, i] {
            SoundPlayerSingleton::playSound(SoundPlayerNames::SOUND_CLICK_4);
            options.setDisplaySize(static_cast<PlayerOptions::DisplaySize>(i));
        });
    }
    // Subscribed to once for the whole row, because a new choice changes two buttons: the one
    // chosen and the one left.
    choiceSub = options.addEventListener(PlayerOptions::DISPLAY_SIZE_CHANGED, [this] { showChoice(); });
    updateLang();
}

DisplaySizeRow::~DisplaySizeRow() = default;

void DisplaySizeRow::updateLang() {
    tfCaption->setText(CAPTION.toString());
    const double buttonWidth = (width - 2 * MARGIN - 2 * BUTTON_GAP) / 3;
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        // All three as wide, whatever their words.
        buttons[i]->fitToCaption(LABELS[i].toString(), BUTTON_HEIGHT, 0, buttonWidth);
    }
    showChoice();
}

// Repaints every button from the stored option, so no earlier choice has to be remembered. The new
// colours are followed by update() to redraw the button.
void DisplaySizeRow::showChoice() {
    const auto chosen = static_cast<std::size_t>(options.getDisplaySize());
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        const std::uint32_t color = i == chosen ? CHOSEN_COLOR : OTHER_COLOR;
        buttons[i]->setBackgroundColors(color, ColorChanger::changeBrightness(color, PRESSED_BRIGHTNESS),
                                        color);
        buttons[i]->update();
    }
}

}  // namespace tallyhaven
