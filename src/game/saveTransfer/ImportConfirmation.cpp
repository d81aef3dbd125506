/*
 * Shows a summary of a save on a card over a dimmed game and asks the player to confirm or cancel.
 * The constructor builds everything once and leaves it hidden; show() fills in the values and
 * reveals it, and hide() puts it away. The buttons only dispatch CONFIRM or CANCEL, so the
 * listener has to act on the choice and call hide().
 */
#include "game/saveTransfer/ImportConfirmation.h"

#include "engine/core/TimeText.h"
#include "engine/display/Quad.h"
#include "engine/display/Shape.h"
#include "engine/display/TextField.h"
#include "game/AppStrings.h"
#include "game/gameDisplay/settings/CardButtons.h"
#include "game/utils/Fonts.h"
#include "game/utils/GameArea.h"
#include "game/utils/LargeNumbers.h"
#include "game/utils/ShowAnimator.h"
#include "game/utils/TextButton.h"
#include "game/utils/TextFields.h"

namespace tallyhaven {

namespace {
constexpr double MARGIN = 14;
constexpr double TITLE_Y = 10;
constexpr double FIRST_ROW_Y = 38;
constexpr double ROW_STEP = 19;
constexpr double BUTTON_WIDTH = 100;
constexpr double BUTTON_HEIGHT = 24;
constexpr double TEXT_SIZE = 13;
constexpr double NOTE_SIZE = 11;
constexpr std::uint32_t CARD_COLOR = 0xF2F2F2;
constexpr std::uint32_t TEXT_COLOR = 0x2B2B2B;
constexpr std::uint32_t VALUE_COLOR = 0x11539B;
constexpr std::uint32_t NOTE_COLOR = 0x6A6A6A;
constexpr double BACKDROP_ALPHA = 0.45;

// The order of the rows: show() fills the values by index, so the two must change together.
const AppString* const CAPTIONS[] = {&AppStrings::importMoney, &AppStrings::importStars,
                                     &AppStrings::importBusinesses, &AppStrings::importSaved};
}  // namespace

ImportConfirmation::ImportConfirmation(double width, ShowAnimator& animator)
    : gameWidth(width), showAnimator(animator) {
    backdrop = std::make_shared<engine::Quad>(gameWidth, GameArea::HEIGHT, 0x000000);
    backdrop->setAlpha(BACKDROP_ALPHA);
    backdrop->setLayoutMark(engine::DisplayObject::LayoutMark::COVER);
    addChild(backdrop);

    card = std::make_shared<engine::Sprite>();
    card->setLayoutMark(engine::DisplayObject::LayoutMark::AREA);
    addChild(card);
    auto face = std::make_shared<engine::Shape>();
    // Added first to lie behind the texts and buttons, but drawn last, once the card's height is
    // known.
    card->addChild(face);

    tfTitle = TextFields::column(CARD_WIDTH, "", Fonts::BODY, 15, TEXT_COLOR, engine::HAlign::CENTER);
    tfTitle->setY(TITLE_Y);
    card->addChild(tfTitle);

    double y = FIRST_ROW_Y;
    // y outlives the loop and ends just below the last row, at 38 + 4 * 19 = 114, where the rest
    // of the layout goes on.
    for (std::size_t i = 0; i < std::size(CAPTIONS); ++i, y += ROW_STEP) {
        auto caption = TextFields::column(CARD_WIDTH / 2, "", Fonts::BODY, TEXT_SIZE, TEXT_COLOR);
        caption->setPosition(MARGIN, y);
        card->addChild(caption);
        captions.push_back(caption);
        // Spans the row between the margins, aligned right, so a long number can reach past the
        // middle of the card.
        auto value = TextFields::column(CARD_WIDTH - 2 * MARGIN, "", Fonts::BODY, TEXT_SIZE, VALUE_COLOR,
                                        engine::HAlign::RIGHT);
        value->setPosition(MARGIN, y);
        card->addChild(value);
        values.push_back(value);
    }

    tfKeepsBackup = TextFields::column(CARD_WIDTH - 2 * MARGIN, "", Fonts::BODY, NOTE_SIZE, NOTE_COLOR,
                                       engine::HAlign::CENTER);
    tfKeepsBackup->setPosition(MARGIN, y + 6);
    card->addChild(tfKeepsBackup);

    // Room for two lines of the note in either language, then the buttons.
    const double buttonsY = y + 6 + 32;
    // The buttons stand at 114 + 6 + 32 = 152.
    bCancel = CardButtons::make(BUTTON_WIDTH, BUTTON_HEIGHT, CardButtons::GREY);
    bCancel->setPosition(MARGIN, buttonsY);
    card->addChild(bCancel);
    bConfirm = CardButtons::make(BUTTON_WIDTH, BUTTON_HEIGHT, CardButtons::BLUE);
    bConfirm->setPosition(CARD_WIDTH - MARGIN - BUTTON_WIDTH, buttonsY);
    card->addChild(bConfirm);

    // With the figures above, 152 + 24 + 14 = 190.
    const double height = buttonsY + BUTTON_HEIGHT + 14;
    face->beginFill(CARD_COLOR);
    face->drawRoundRect(0, 0, CARD_WIDTH, height, 8);
    face->setDropShadow(engine::DropShadow{0, 3, 8, 0x000000, 0.5});
    card->setPosition((gameWidth - CARD_WIDTH) / 2, CARD_Y);

    subs.push_back(bConfirm->addEventListener(TextButton::CLICK, [this] { dispatchEventWith(CONFIRM); }));
    subs.push_back(bCancel->addEventListener(TextButton::CLICK, [this] { dispatchEventWith(CANCEL); }));
    // The texts were created empty; this fills them, and needs every caption and both buttons to
    // exist.
    updateLang();
    setVisible(false);
}

ImportConfirmation::~ImportConfirmation() = default;

void ImportConfirmation::show(const SaveSummary& summary) {
    values[0]->setText("$ " + LargeNumbers::getStringOfNumber(summary.money));
    values[1]->setText(std::to_string(summary.stars));
    values[2]->setText(std::to_string(summary.businessesOpen));
    // A save without a time shows a dash.
    values[3]->setText(summary.savedAt ? engine::TimeText::localMinute(*summary.savedAt) : "-");
    setVisible(true);
    // Only the card is animated; the backdrop appears at once.
    showAnimator.showDisplayObject(card);
}

// The values stay in their fields until the next show().
void ImportConfirmation::hide() {
    setVisible(false);
}

// Sets the fixed texts again in the current language; the values from show() are left alone, so it
// can be called while the card is open.
void ImportConfirmation::updateLang() {
    tfTitle->setText(AppStrings::importTitle.toString());
    for (std::size_t i = 0; i < captions.size(); ++i) captions[i]->setText(CAPTIONS[i]->toString());
    tfKeepsBackup->setText(AppStrings::importKeepsBackup.toString());
    CardButtons::setLabel(*bConfirm, AppStrings::importConfirm.toString());
    CardButtons::setLabel(*bCancel, AppStrings::importCancel.toString());
}

// The value texts in row order, from money to save time; before the first show() they are four
// empty strings.
std::vector<std::string> ImportConfirmation::getValues() const {
    std::vector<std::string> shown;
    for (const auto& v : values) shown.push_back(v->text());
    return shown;
}

}  // namespace tallyhaven
