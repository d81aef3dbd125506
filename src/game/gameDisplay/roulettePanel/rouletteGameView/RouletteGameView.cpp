/*
 * Shows the roulette and passes clicks to RouletteGame, whose events then drive the reels, the
 * amounts and the button locks. A spin goes from the play button to START_PLAY, through the reels
 * to onCompleteSwitch, and back as FINISH_PLAY. Play then stays locked until new variants are
 * drawn. The positions of texts and buttons hang on a few fields that useWideLayout replaces once,
 * after which everything is placed again. The info area holds either the description or the
 * combinations table, exchanged by the switch button.
 */
#include "game/gameDisplay/roulettePanel/rouletteGameView/RouletteGameView.h"

#include <algorithm>

#include "engine/animation/Tweener.h"
#include "engine/display/BitmapFont.h"
#include "engine/display/Quad.h"
#include "engine/display/TextField.h"
#include "engine/input/TouchEvent.h"
#include "game/AppStrings.h"
#include "game/gameDisplay/SoundPlayerNames.h"
#include "game/gameDisplay/animations/FlashAnimRepeated.h"
#include "game/gameDisplay/roulettePanel/RouletteGame.h"
#include "game/gameDisplay/roulettePanel/rouletteGameView/PercentButtons.h"
#include "game/gameDisplay/roulettePanel/rouletteGameView/Roulette.h"
#include "game/gameDisplay/roulettePanel/rouletteGameView/VariantsPanel.h"
#include "game/utils/ColorChanger.h"
#include "game/utils/Fonts.h"
#include "game/utils/LargeNumbers.h"
#include "game/utils/SoundPlayerSingleton.h"
#include "game/utils/TextButton.h"
#include "game/utils/TextFields.h"

namespace tallyhaven {

namespace {
constexpr std::uint32_t TITLE_COLOR = 0x2B2B2B;
constexpr std::uint32_t INFO_COLOR = 0x6B6B6B;
constexpr std::uint32_t CAPTION_COLOR = 0x4A4A4A;
constexpr std::uint32_t AMOUNT_COLOR = 0x1E1E1E;
constexpr std::uint32_t SWITCH_COLOR = 0x3A3A46;
constexpr double TITLE_SIZE = 15;
constexpr double DESCRIPTION_SIZE = 11;
constexpr double COMBINATIONS_SIZE = 10;
constexpr double SWITCH_SIZE = 9;
constexpr double SWITCH_HEIGHT = 14;
constexpr double SWITCH_PADDING = 5;
constexpr double MONEY_SIZE = 11;
constexpr double COLUMN_GAP = 8;
constexpr double BODY_MARGIN = 20;
constexpr double BUTTON_TEXT_SIZE = 11;
constexpr double PRESSED_BRIGHTNESS = 0.8;
constexpr std::uint32_t LOCKED_TEXT_COLOR = 0xB0B0B0;

// From top to bottom; the info area is as high as the longer of its two texts can be.
constexpr double INFO_Y = 18;
constexpr double INFO_HEIGHT = 50;
constexpr double MONEY_Y = 70;
constexpr double MONEY_HALF = 96;
constexpr double ROULETTE_Y = 85;
constexpr double VARIANTS_Y = 147;
constexpr double PERCENT_Y = 249;
constexpr double BUTTONS_Y = 276;
constexpr double BUTTON_HEIGHT = 22;
constexpr double BUTTON_MARGIN = 19;
constexpr double BUTTON_MIN_WIDTH = 45;
constexpr double BUTTON_GAP = 6;
// The wide layout: the reels and the board in a left column, the texts and buttons in a right one.
constexpr double WIDE_RIGHT_X = 220;
constexpr double WIDE_RIGHT_WIDTH = RouletteGameView::WIDE_WIDTH - WIDE_RIGHT_X;
constexpr double WIDE_VARIANTS_Y = 64;
constexpr double WIDE_INFO_HEIGHT = 56;
constexpr double WIDE_MONEY_Y = 60;
constexpr double WIDE_PERCENT_Y = 82;
constexpr double WIDE_BUTTONS_Y = 128;
// A thumb's height: the bid buttons share the column's width.
constexpr double WIDE_BUTTON_HEIGHT = 40;
constexpr double WIDE_PERCENT_WIDTH = 62;
constexpr double WIDE_SWITCH_HEIGHT = 26;
constexpr double WIDE_SWITCH_SIZE = 11;
constexpr double WIDE_SWITCH_PADDING = 8;
// The pulse over the switch button once the roulette is bought: endless, 0.75 s a pulse.
constexpr double SWITCH_FLASH_PEAK = 0.6;
constexpr double SWITCH_FLASH_PULSE = 0.75;

std::string money(double amount) {
    return "$ " + LargeNumbers::getStringOfNumber(amount);
}

// Kept free between a caption and its amount when showAmount works out the room left.
constexpr double CAPTION_GAP = 4;
constexpr double MIN_MONEY_SIZE = 7;

std::shared_ptr<TextButton> makeButton(std::uint32_t color, std::uint32_t lockColor) {
    return TextButton::make(color, ColorChanger::changeBrightness(color, PRESSED_BRIGHTNESS), lockColor,
                            0xFFFFFF, LOCKED_TEXT_COLOR, BUTTON_TEXT_SIZE);
}

}  // namespace

// The narrow layout's numbers are set before anything is built, because buildMoney already places
// its texts by them. The subscriptions need the finished children, and the closing updateLang
// fills in the captions from which the buttons take their size.
RouletteGameView::RouletteGameView(RouletteGame& g, engine::Tweener& tw, const engine::Clock& clock,
                                   engine::TimerScheduler& t)
    : game(g), tweener(tw), timers(t), textsX(0), textsWidth(WIDTH), moneyY(MONEY_Y), moneyHalf(MONEY_HALF) {
    buildTop();
    buildMoney();

    roulette = std::make_shared<Roulette>(tweener, clock, timers);
    roulette->setY(ROULETTE_Y);
    addChild(roulette);

    variantsPanel = std::make_shared<VariantsPanel>(tweener);
    variantsPanel->setY(VARIANTS_Y);
    addChild(variantsPanel);
    // The game draws its first combination when it is constructed and starts ready to play, so
    // these candidates already belong to the first spin.
    variantsPanel->switchToCards(game.getVariants());

    percentButtons = std::make_shared<PercentButtons>();
    percentButtons->setPosition((WIDTH - percentButtons->width()) / 2, PERCENT_Y);
    addChild(percentButtons);

    buildButtons();

    subs.push_back(
        percentButtons->addEventListener(PercentButtons::PERCENT_CLICKED, [this] { onPercent(); }));
    subs.push_back(bPlay->addEventListener(TextButton::CLICK, [this] { onPlay(); }));
    subs.push_back(bUpdate->addEventListener(TextButton::CLICK, [this] { onUpdate(); }));
    // The game pays the prize inside this call and sends FINISH_PLAY before it returns, so
    // onFinishPlay reads the final state.
    subs.push_back(
        roulette->addEventListener(Roulette::SWITCH_COMPLETED, [this] { game.onCompleteSwitch(); }));
    subs.push_back(game.addEventListener(
        RouletteGame::BID_CHANGED, [this] { showAmount(*tfBid, *tfBidCaption, money(game.getBid())); }));
    subs.push_back(game.addEventListener(RouletteGame::START_PLAY, [this] { onStartPlay(); }));
    subs.push_back(game.addEventListener(RouletteGame::FINISH_PLAY, [this] { onFinishPlay(); }));
    // The only place that unlocks the play button: after a spin the combination must be drawn
    // anew, and the game would ignore a click before that.
    subs.push_back(game.addEventListener(RouletteGame::PLAY_READY, [this] { bPlay->unlock(); }));
    subs.push_back(game.addEventListener(RouletteGame::UNLOCK, [this] { onUnlock(); }));
    subs.push_back(
        bSwitch->addEventListener(engine::TouchEvent::TOUCH, [this](engine::Event& e) { onSwitchTouch(e); }));

    updateLang();
}

// The tweener outlives the view, so slides still running on the two texts are taken out of it
// here.
RouletteGameView::~RouletteGameView() {
    tweener.removeTweens(tfDescription);
    tweener.removeTweens(combinations);
}

void RouletteGameView::buildTop() {
    tfTitle = TextFields::line("", Fonts::BODY, TITLE_SIZE, TITLE_COLOR);
    addChild(tfTitle);

    bSwitch = std::make_shared<engine::Sprite>();
    switchBack = std::make_shared<engine::Quad>(10, SWITCH_HEIGHT, SWITCH_COLOR);
    bSwitch->addChild(switchBack);
    tfSwitch = TextFields::line("", Fonts::BODY, SWITCH_SIZE, 0xFFFFFF);
    bSwitch->addChild(tfSwitch);
    addChild(bSwitch);

    // The outgoing text slides out to the left over the body's margin, no further.
    infoArea = std::make_shared<engine::Sprite>();
    infoArea->setY(INFO_Y);
    // The rectangle starts SWITCH_SHIFT to the left, so that much is added to its width again; its
    // right edge lies at WIDTH + BODY_MARGIN.
    infoArea->setClipRect(engine::Rect{-SWITCH_SHIFT, 0, WIDTH + SWITCH_SHIFT + BODY_MARGIN, INFO_HEIGHT});
    infoArea->setTouchable(false);
    addChild(infoArea);
    tfDescription = TextFields::column(WIDTH, "", Fonts::BODY, DESCRIPTION_SIZE, INFO_COLOR);
    tfDescription->setLeading(-2);
    combinations = std::make_shared<engine::Sprite>();
    tfCombinationsLeft = TextFields::line("", Fonts::BODY, COMBINATIONS_SIZE, INFO_COLOR);
    tfCombinationsRight = TextFields::line("", Fonts::BODY, COMBINATIONS_SIZE, INFO_COLOR);
    combinations->addChild(tfCombinationsLeft);
    combinations->addChild(tfCombinationsRight);
    // Only the description is put in the area now. The combinations table waits outside it until
    // onSwitchTouch slides it in.
    infoArea->addChild(tfDescription);
}

void RouletteGameView::buildMoney() {
    auto amount = [this] {
        // MONEY_HALF is just a starting width here; placeMoney sets the one for the current
        // layout.
        auto tf = std::make_shared<engine::TextField>(MONEY_HALF, 16, money(0), Fonts::BODY, MONEY_SIZE,
                                                      AMOUNT_COLOR);
        tf->setHAlign(engine::HAlign::RIGHT);
        tf->setTouchable(false);
        addChild(tf);
        return tf;
    };
    auto caption = [this] {
        auto tf = TextFields::line("", Fonts::BODY, MONEY_SIZE, CAPTION_COLOR);
        addChild(tf);
        return tf;
    };
    tfBidCaption = caption();
    tfBid = amount();
    tfPrizeCaption = caption();
    tfPrize = amount();
    placeMoney();
}

// Each amount right-aligned in its half of the row, its caption at the half's left.
void RouletteGameView::placeMoney() {
    tfBidCaption->setPosition(textsX, moneyY);
    tfBid->setWidth(moneyHalf);
    tfBid->setPosition(textsX, moneyY);
    tfPrizeCaption->setPosition(textsX + textsWidth - moneyHalf, moneyY);
    tfPrize->setWidth(moneyHalf);
    tfPrize->setPosition(textsX + textsWidth - moneyHalf, moneyY);
}

// An amount sits right-aligned in its half of the row, after its caption: a long one (a bid of
// nine grouped digits, the longer Russian captions) takes a smaller type rather than run into it.
void RouletteGameView::showAmount(engine::TextField& amount, const engine::TextField& caption,
                                  const std::string& text) {
    // In the narrow layout a caption 30 wide leaves the amount 96 - 30 - 4 = 62 units.
    TextFields::fitOneLine(amount, text, MONEY_SIZE, moneyHalf - caption.width() - CAPTION_GAP,
                           MIN_MONEY_SIZE);
    // A smaller type keeps the caption's baseline.
    double drop = 0;
    if (const auto font = engine::BitmapFont::get(amount.fontName()))
        drop = font->baseline() / font->size() * (MONEY_SIZE - amount.fontSize());
    amount.setY(moneyY + drop);
}

void RouletteGameView::buildButtons() {
    bPlay = makeButton(PLAY_COLOR, PLAY_LOCK_COLOR);
    bUpdate = makeButton(UPDATE_COLOR, UPDATE_LOCK_COLOR);
    addChild(bPlay);
    addChild(bUpdate);
}

// The button is as wide as its caption plus padding, so this must run after each change of the
// caption's text or type size.
void RouletteGameView::placeSwitch() {
    const double padding = wide ? WIDE_SWITCH_PADDING : SWITCH_PADDING;
    const double h = wide ? WIDE_SWITCH_HEIGHT : SWITCH_HEIGHT;
    const double w = tfSwitch->boxWidth() + 2 * padding;
    switchBack->setSize(w, h);
    tfSwitch->setPosition(padding, (h - tfSwitch->boxHeight()) / 2);
    // In the wide layout the right edge is fixed and a longer caption grows to the left. The edge
    // and the middle come from placeSwitchOn, which therefore has to follow useWideLayout.
    if (wide)
        bSwitch->setPosition(switchRight - w, switchMiddle - h / 2);
    else
        bSwitch->setPosition(WIDTH - w, (tfTitle->boxHeight() - SWITCH_HEIGHT) / 2);
    // A running pulse covers the button's back and must take its new size too.
    if (switchFlash) switchFlash->getRect()->setSize(w, h);
}

// Splits the table into two text columns at the first run of two or more blanks in each line:
// "Pair  x5" on one line and "Full  x25" on the next give "Pair", "Full" on the left and "x5",
// "x25" on the right. Single blanks inside a cell are kept.
void RouletteGameView::setCombinationsText(const std::string& table) {
    std::string left, right;
    std::size_t start = 0;
    // The bound includes table.size(), so an empty table or a final line break still yields an
    // empty last line. Taking the last line moves start past the size and ends the loop.
    for (bool first = true; start <= table.size(); first = false) {
        std::size_t end = table.find('\n', start);
        if (end == std::string::npos) end = table.size();
        const std::string line = table.substr(start, end - start);
        start = end + 1;
        // Both columns get the break, even if the line turns out to have no right cell, so that
        // later rows stay level with each other.
        if (!first) {
            left += '\n';
            right += '\n';
        }
        // The two cells of a line are parted by a run of blanks.
        const std::size_t gap = line.find("  ");
        // With no gap found, substr takes the whole line, and the right column keeps an empty row.
        left += line.substr(0, gap);
        if (gap == std::string::npos) continue;
        if (const std::size_t next = line.find_first_not_of(' ', gap); next != std::string::npos)
            right += line.substr(next);
    }
    tfCombinationsLeft->setText(left);
    tfCombinationsRight->setText(right);
    // Right-aligned with the view, unless that would bring it too near the left column: then it may
    // reach a little into the body's margin.
    tfCombinationsRight->setX(
        std::max(textsWidth - tfCombinationsRight->boxWidth(), tfCombinationsLeft->boxWidth() + COLUMN_GAP));
}

// Centres the two buttons as one group: with textsX 0, textsWidth 260 and backs of 120 and 80, the
// total is 206, so play starts at 27 and update at 153. The backs must be fitted to their captions
// first.
void RouletteGameView::placeButtons() {
    const double total = bPlay->getBackWidth() + BUTTON_GAP + bUpdate->getBackWidth();
    const double y = wide ? WIDE_BUTTONS_Y : BUTTONS_Y;
    bPlay->setPosition(textsX + (textsWidth - total) / 2, y);
    bUpdate->setPosition(bPlay->x() + bPlay->getBackWidth() + BUTTON_GAP, y);
}

// Taken once, with no way back. The fields come first, because placeMoney, placeSwitch,
// placeButtons and updateLang all read them.
void RouletteGameView::useWideLayout() {
    if (wide) return;
    wide = true;
    textsX = WIDE_RIGHT_X;
    textsWidth = WIDE_RIGHT_WIDTH;
    moneyY = WIDE_MONEY_Y;
    // Leaves COLUMN_GAP between the halves, since the prize half is measured from the column's
    // right end.
    moneyHalf = (WIDE_RIGHT_WIDTH - COLUMN_GAP) / 2;
    // The panel's title bar already shows the same title.
    tfTitle->setVisible(false);
    roulette->setPosition(0, 0);
    variantsPanel->setPosition(0, WIDE_VARIANTS_Y);
    infoArea->setPosition(WIDE_RIGHT_X, 0);
    // The outgoing text slides out over the gap between the columns, not over the reels.
    const double gap = WIDE_RIGHT_X - VariantsPanel::WIDTH;
    infoArea->setClipRect(engine::Rect{-gap, 0, WIDE_RIGHT_WIDTH + gap + BODY_MARGIN, WIDE_INFO_HEIGHT});
    tfDescription->setWidth(WIDE_RIGHT_WIDTH);
    tfSwitch->setFontSize(WIDE_SWITCH_SIZE);
    placeMoney();
    // Resized before the next line reads the row's width to centre it.
    percentButtons->setButtonSize(WIDE_PERCENT_WIDTH, WIDE_BUTTON_HEIGHT);
    percentButtons->setPosition(WIDE_RIGHT_X + (WIDE_RIGHT_WIDTH - percentButtons->width()) / 2,
                                WIDE_PERCENT_Y);
    // Fits the amounts to the new halves and the buttons to the new height, then places them.
    updateLang();
}

// The button becomes a child of the bar, so right and middleY are in the bar's coordinates. Both
// are kept, because a change of language or of the shown text places the button again.
void RouletteGameView::placeSwitchOn(engine::Sprite& bar, double right, double middleY) {
    switchRight = right;
    switchMiddle = middleY;
    bar.addChild(bSwitch);
    placeSwitch();
}

// The order matters: the amounts are fitted to the room beside their captions, so the captions are
// set first, and placeButtons reads the widths that fitToCaption has just given.
void RouletteGameView::updateLang() {
    tfTitle->setText(AppStrings::roulette.toString());
    // The button names the text it would bring, not the one now on show.
    tfSwitch->setText((descriptionShown ? AppStrings::combinations : AppStrings::description).toString());
    placeSwitch();
    tfDescription->setText(AppStrings::rouletteDescription.toString());
    setCombinationsText(AppStrings::rouletteCombinations.toString());
    tfBidCaption->setText(AppStrings::bid.toString());
    tfPrizeCaption->setText(AppStrings::prize.toString());
    // Formatted again, so a change of notation reaches them as a change of language does.
    showAmount(*tfBid, *tfBidCaption, money(game.getBid()));
    showAmount(*tfPrize, *tfPrizeCaption, money(game.getPrize()));
    const double buttonHeight = wide ? WIDE_BUTTON_HEIGHT : BUTTON_HEIGHT;
    bPlay->fitToCaption(AppStrings::play.toString(), buttonHeight, BUTTON_MARGIN, BUTTON_MIN_WIDTH);
    bUpdate->fitToCaption(AppStrings::updateVariants.toString(), buttonHeight, BUTTON_MARGIN,
                          BUTTON_MIN_WIDTH);
    placeButtons();
    variantsPanel->updateLang();
}

// Exchanges the two info texts: the shown one slides left and fades out while the other fades in
// at its place.
void RouletteGameView::onSwitchTouch(engine::Event& e) {
    if (!static_cast<engine::TouchEvent&>(e).getTouch(bSwitch.get(), engine::TouchPhase::ENDED)) return;
    SoundPlayerSingleton::playSound(SoundPlayerNames::SOUND_CLICK_4);
    // The first tap ends the pulse, even if the exchange itself is refused below because a slide
    // is still running.
    if (switchFlash) {
        switchFlash->stop();
        switchFlash->removeFromParent();
        switchFlash.reset();
    }
    // One slide at a time: a text brought back while still sliding out would be removed from the
    // area again by the earlier slide's onComplete.
    if (tweener.containsTweens(tfDescription) || tweener.containsTweens(combinations)) return;
    std::shared_ptr<engine::DisplayObject> outgoing = tfDescription, incoming = combinations;
    if (!descriptionShown) std::swap(outgoing, incoming);
    descriptionShown = !descriptionShown;
    tfSwitch->setText((descriptionShown ? AppStrings::combinations : AppStrings::description).toString());
    placeSwitch();

    tweener.tween(outgoing, SWITCH_TIME, {{"x", outgoing->x() - SWITCH_SHIFT}, {"alpha", 0.0}},
                  {.onComplete = [outgoing] {
                      // Once out of the area, the text gets its place and opacity back, ready for
                      // its next turn.
                      outgoing->removeFromParent();
                      outgoing->setX(0);
                      outgoing->setAlpha(1);
                  }});
    incoming->setPosition(0, 0);
    // Made transparent before it joins the area, so it does not show at full strength ahead of its
    // fade.
    incoming->setAlpha(0);
    infoArea->addChild(incoming);
    tweener.tween(incoming, SWITCH_TIME, {{"alpha", 1.0}});
}

// The amount is not written here: an accepted bid comes back as BID_CHANGED. The click sounds even
// if the game ignores it.
void RouletteGameView::onPercent() {
    game.onBidClick(percentButtons->getLastClickedPercent());
    SoundPlayerSingleton::playSound(SoundPlayerNames::SOUND_CLICK_4);
}

// A refused play sends no event, so nothing is locked and the player can choose another bid. On a
// balance of 5, for example, the 10 percent bid is 0.5, below the least bid of 1.
void RouletteGameView::onPlay() {
    game.onPlayClick();
    SoundPlayerSingleton::playSound(SoundPlayerNames::SOUND_CLICK_4);
}

void RouletteGameView::onUpdate() {
    game.onUpdateVariantsClick();
    // Asked for only after the new combination is drawn, because each slot's candidates are built
    // around its card.
    variantsPanel->switchToCards(game.getVariants());
    SoundPlayerSingleton::playSound(SoundPlayerNames::SOUND_CLICK_4);
}

// The cards were settled before the spin; the reels only show them. The buttons are locked because
// the game ignores bids, plays and updates until the reels stop.
void RouletteGameView::onStartPlay() {
    roulette->switchToCards(game.getCombination());
    percentButtons->lock();
    bPlay->lock();
    bUpdate->lock();
}

void RouletteGameView::onFinishPlay() {
    // A lost spin shows a prize of 0. A bid of 100 on two pairs shows 500.
    showAmount(*tfPrize, *tfPrizeCaption, money(game.getPrize()));
    percentButtons->unlock();
    bUpdate->unlock();
    // The test is needed because a losing combination leaves the slots of the last paying one in
    // getWinNums, and those would flash.
    if (game.isWinCombination()) {
        roulette->startFlashCards(game.getWinNums());
        SoundPlayerSingleton::playSound(SoundPlayerNames::SOUND_LEVEL_UP_SIMPLE);
    }
}

void RouletteGameView::onUnlock() {
    // A pulse already running is kept, so a second UNLOCK does not lay another over it.
    if (switchFlash) return;
    switchFlash = std::make_shared<FlashAnimRepeated>(tweener, timers, switchBack->quadWidth(),
                                                      switchBack->quadHeight(), 0, SWITCH_FLASH_PEAK,
                                                      SWITCH_FLASH_PULSE);
    // Touches pass through the pulse to the button beneath.
    switchFlash->setTouchable(false);
    bSwitch->addChild(switchFlash);
    switchFlash->start();
}

}  // namespace tallyhaven
