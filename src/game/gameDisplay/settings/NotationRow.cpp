/*
 * Cycles through the ways of writing large amounts. A tap stores the next notation in the player's
 * options and plays a click; the handler leaves the label alone, so the button's new text comes
 * from updateLang, which formats the sample amount again.
 */
#include "game/gameDisplay/settings/NotationRow.h"

#include "engine/display/TextField.h"
#include "game/AppStrings.h"
#include "game/gameDisplay/PlayerOptions.h"
#include "game/gameDisplay/SoundPlayerNames.h"
#include "game/gameDisplay/settings/CardButtons.h"
#include "game/utils/Fonts.h"
#include "game/utils/LargeNumbers.h"
#include "game/utils/SoundPlayerSingleton.h"
#include "game/utils/TextButton.h"
#include "game/utils/TextFields.h"

namespace tallyhaven {

namespace {

PlayerOptions::Notation nextNotation(PlayerOptions::Notation notation) {
    using N = PlayerOptions::Notation;
    // Letters, Scientific, Engineering, then Letters again. There is no default case, so a
    // compiler that checks enum switches can point out a value added later.
    switch (notation) {
        case N::Letters:
            return N::Scientific;
        case N::Scientific:
            return N::Engineering;
        case N::Engineering:
            break;
    }
    return N::Letters;
}

}  // namespace

NotationRow::NotationRow(double width, double captionSize, std::uint32_t captionColor, PlayerOptions& o)
    : options(o) {
    caption = TextFields::column(width - BUTTON_WIDTH, "", Fonts::BODY, captionSize, captionColor);
    addChild(caption);
    button = CardButtons::make(BUTTON_WIDTH, HEIGHT, CardButtons::BLUE);
    button->setPosition(width - BUTTON_WIDTH, 0);
    addChild(button);
    clickSub = button->addEventListener(TextButton::CLICK, [this] {
        options.setNotation(nextNotation(options.getNotation()));
        SoundPlayerSingleton::playSound(SoundPlayerNames::SOUND_CLICK_1);
    });
    updateLang();
}

NotationRow::~NotationRow() = default;

void NotationRow::updateLang() {
    caption->setText(AppStrings::notation.toString());
    // Centred again after each change of text, whose height may differ: a caption 16 high sits at
    // (22 - 16) / 2 = 3.
    caption->setY((HEIGHT - caption->boxHeight()) / 2);
    CardButtons::setLabel(*button, LargeNumbers::getStringOfNumber(SAMPLE));
}

}  // namespace tallyhaven
