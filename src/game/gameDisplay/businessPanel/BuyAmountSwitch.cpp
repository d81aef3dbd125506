/*
 * Shows the player's buy amount on a button and moves it on at each tap. Control goes in a circle
 * through the options: the tap only writes the next amount there, and their change event brings
 * redraw back, so a change made elsewhere shows in the same way.
 */
#include "game/gameDisplay/businessPanel/BuyAmountSwitch.h"

#include "engine/display/TextField.h"
#include "game/AppStrings.h"
#include "game/gameDisplay/PlayerOptions.h"
#include "game/gameDisplay/SoundPlayerNames.h"
#include "game/utils/Fonts.h"
#include "game/utils/SoundPlayerSingleton.h"
#include "game/utils/TextButton.h"

namespace tallyhaven {

namespace {
constexpr double CAPTION_SIZE = 12;
constexpr double CAPTION_HEIGHT = 17;
constexpr double AMOUNT_SIZE = 17;
constexpr std::uint32_t TEXT_COLOR = 0xFFFFFF;
constexpr std::uint32_t LOCKED_COLOR = 0x7A7A7A;
}  // namespace

BuyAmountSwitch::BuyAmountSwitch(PlayerOptions& o) : options(o) {
    button = TextButton::make(FACE_COLOR, PRESSED_BRIGHTNESS_COLOR, LOCKED_COLOR, TEXT_COLOR, TEXT_COLOR,
                              AMOUNT_SIZE);
    button->setWidthAndHeight(WIDTH, HEIGHT);
    // The amount takes the lower part of the face, the caption the top.
    button->tf->setHeight(HEIGHT - CAPTION_HEIGHT + 6);
    // The two boxes overlap by 6: the caption covers 0 to 17, the amount 11 to 44.
    button->tf->setY(CAPTION_HEIGHT - 6);
    caption =
        std::make_shared<engine::TextField>(WIDTH, CAPTION_HEIGHT, "", Fonts::BODY, CAPTION_SIZE, TEXT_COLOR);
    caption->setHAlign(engine::HAlign::CENTER);
    caption->setVAlign(engine::VAlign::BOTTOM);
    // The caption lies on the button's face and would otherwise catch taps meant for it.
    caption->setTouchable(false);
    button->layout->addChild(caption);
    addChild(button);
    clickSub = button->addEventListener(TextButton::CLICK, [this] {
        options.setBuyAmount(PlayerOptions::nextBuyAmount(options.getBuyAmount()));
        SoundPlayerSingleton::playSound(SoundPlayerNames::SOUND_CLICK_1);
    });
    amountSub = options.addEventListener(PlayerOptions::BUY_AMOUNT_CHANGED, [this] { redraw(); });
    // Sets the first texts, so both the caption and the button must exist by now.
    updateLang();
}

BuyAmountSwitch::~BuyAmountSwitch() = default;

// BUY_MAX is a marker, not a number of levels, so it is tested before anything is printed as a
// figure.
std::string BuyAmountSwitch::amountText(int amount) {
    if (amount == PlayerOptions::BUY_MAX) return AppStrings::buyMax.toString();
    return "\u00D7" + std::to_string(amount);
}

void BuyAmountSwitch::updateLang() {
    caption->setText(AppStrings::buyAmount.toString());
    redraw();
}

void BuyAmountSwitch::redraw() {
    button->tf->setText(amountText(options.getBuyAmount()));
    button->update();
}

}  // namespace tallyhaven
