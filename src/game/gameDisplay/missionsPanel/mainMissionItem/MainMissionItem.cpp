/*
 * Runs the points ladder: points pass rungs, rungs pay stars into a waiting box, and a button
 * moves the waiting stars to the player's counter. Two numbers hold the saved state, curNumPrize
 * (the next rung) and receivedStarsNum (the stars not yet taken). A change of points reaches
 * onPointsChanged, which advances both, and redrawFigures then shows them and calls layOut, since
 * the texts change width. setDataArray only sets the two numbers and onStart brings the figures up
 * to date, so loading has to come first.
 */
#include "game/gameDisplay/missionsPanel/mainMissionItem/MainMissionItem.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "engine/display/Quad.h"
#include "engine/display/TextField.h"
#include "game/AppStrings.h"
#include "game/gameDisplay/PointsCounter.h"
#include "game/gameDisplay/SoundPlayerNames.h"
#include "game/gameDisplay/StarsCounter.h"
#include "game/gameDisplay/missionsPanel/BundleForMissions.h"
#include "game/gameDisplay/missionsPanel/mainMissionItem/StarPrize.h"
#include "game/utils/ColorChanger.h"
#include "game/utils/Fonts.h"
#include "game/utils/LargeNumbers.h"
#include "game/utils/SoundPlayerSingleton.h"
#include "game/utils/TextButton.h"
#include "game/utils/TextFields.h"

namespace tallyhaven {

namespace {
constexpr double TITLE_Y = 10;
constexpr double SIDE_MARGIN = 12;
constexpr double BAND_GAP = 10;
// The received-prizes box stands this far below the band.
constexpr double RECEIVED_GAP = 25;
constexpr double LABEL_PADDING = 18;
constexpr double LABEL_HEIGHT = 17;
constexpr double NEED_GAP = 3;
constexpr double SEPARATOR_GAP = 8;
constexpr double BUTTON_PADDING = 22;
constexpr std::uint32_t TITLE_COLOR = 0x353535;
constexpr std::uint32_t DESCRIPTION_COLOR = 0x8C8C8C;
constexpr std::uint32_t CAPTION_COLOR = 0x5A5A5A;
constexpr std::uint32_t POINTS_COLOR = 0x1B84CF;
constexpr std::uint32_t BAND_COLOR = 0xF7F7F7;
constexpr std::uint32_t LINE_COLOR = 0xC4C4C4;
constexpr std::uint32_t NEXT_AWARD_COLOR = 0x2A8FE0;
constexpr std::uint32_t RECEIVED_COLOR = 0xF29100;
constexpr std::uint32_t BUTTON_COLOR = 0xFFC629;
constexpr std::uint32_t BUTTON_TEXT_COLOR = 0x6B4100;

// A whole number in [low, high] stored as a number, or nothing.
std::optional<int> wholeNumber(const DataItem& item, double low, double high) {
    const double* v = std::get_if<double>(&item);
    // NaN and the infinities fail isfinite, 2.5 differs from its floor, and the range is tested
    // before the cast because casting a double that does not fit an int is undefined. With a range
    // of 0 to 5, 5 passes and 6 gives nothing.
    if (!v || !std::isfinite(*v) || *v != std::floor(*v) || *v < low || *v > high) return std::nullopt;
    return static_cast<int>(*v);
}
}  // namespace

MainMissionItem::MainMissionItem(const BundleForMissions& bundle, double width)
    : pointsCounter(bundle.pointsCounter), starsCounter(bundle.starsCounter), rowWidth(width) {
    tfTitle = TextFields::column(rowWidth, AppStrings::points, Fonts::BODY, 16, TITLE_COLOR,
                                 engine::HAlign::CENTER);
    tfTitle->setY(TITLE_Y);
    addChild(tfTitle);
    tfDescription = TextFields::column(rowWidth - 2 * SIDE_MARGIN, AppStrings::pointsDescription, Fonts::BODY,
                                       11, DESCRIPTION_COLOR, engine::HAlign::CENTER);
    tfDescription->setX(SIDE_MARGIN);
    addChild(tfDescription);

    band = std::make_shared<engine::Quad>(rowWidth, BAND_HEIGHT, BAND_COLOR);
    band->setTouchable(false);
    addChild(band);
    bandLine = std::make_shared<engine::Quad>(0.77, BAND_HEIGHT - 16, LINE_COLOR);
    bandLine->setTouchable(false);
    addChild(bandLine);
    tfYourPoints = TextFields::line(AppStrings::yourPoints, Fonts::BODY, 12, CAPTION_COLOR);
    addChild(tfYourPoints);
    tfPointsNum = TextFields::line("0", Fonts::DISPLAY, 22, POINTS_COLOR);
    addChild(tfPointsNum);

    // The box is created without a text; updateLang at the end of the constructor fills it in.
    nextAwardBox = makeLabelBox(NEXT_AWARD_COLOR);
    nextPrize = std::make_shared<StarPrize>();
    addChild(nextPrize);
    tfNeedPoints = TextFields::line(AppStrings::needPoints, Fonts::BODY, 11, CAPTION_COLOR);
    addChild(tfNeedPoints);
    tfNeedNum = TextFields::line("0", Fonts::DISPLAY, 14, TITLE_COLOR);
    addChild(tfNeedNum);

    receivedBox = makeLabelBox(RECEIVED_COLOR);
    receivedPrize = std::make_shared<StarPrize>();
    receivedPrize->changeNum(0);
    addChild(receivedPrize);

    bGetPrize = TextButton::make(BUTTON_COLOR, ColorChanger::changeBrightness(BUTTON_COLOR, 0.85), 0x000000,
                                 BUTTON_TEXT_COLOR, BUTTON_TEXT_COLOR, 12);
    bGetPrize->tf->setWordWrap(false);
    bGetPrize->setVisible(false);
    addChild(bGetPrize);
    // The release of a touch that began on the button takes the stars, wherever the finger is.
    clickSub = bGetPrize->addEventListener(TextButton::CLICK, [this] { onGetPrize(); });

    separatorLine = std::make_shared<engine::Quad>(rowWidth, 0.77, LINE_COLOR);
    separatorLine->setTouchable(false);
    addChild(separatorLine);

    // Fills in the texts and the first figures and lays the row out, so it must come after the
    // parts have been created.
    updateLang();
}

MainMissionItem::~MainMissionItem() = default;

MainMissionItem::LabelBox MainMissionItem::makeLabelBox(std::uint32_t color) {
    LabelBox label;
    label.box = std::make_shared<engine::Sprite>();
    label.box->setTouchable(false);
    label.back = std::make_shared<engine::Quad>(LABEL_PADDING, LABEL_HEIGHT, color);
    label.box->addChild(label.back);
    label.tf = TextFields::line("", Fonts::BODY, 11, 0xFFFFFF);
    label.box->addChild(label.tf);
    addChild(label.box);
    return label;
}

void MainMissionItem::setLabel(const LabelBox& label, const std::string& text) {
    label.tf->setText(text);
    // A text 40 wide gives a back 58 wide with the text starting at 9; the height stays at 17
    // whatever the text.
    label.back->setSize(label.tf->boxWidth() + LABEL_PADDING, LABEL_HEIGHT);
    label.tf->setPosition(LABEL_PADDING / 2, (LABEL_HEIGHT - label.tf->boxHeight()) / 2);
}

void MainMissionItem::updateLang() {
    redrawFigures();
    tfTitle->setText(AppStrings::points);
    tfDescription->setText(AppStrings::pointsDescription);
    tfYourPoints->setText(AppStrings::yourPoints);
    setLabel(nextAwardBox, AppStrings::nextAward);
    tfNeedPoints->setText(AppStrings::needPoints);
    setLabel(receivedBox, AppStrings::receivedPrizes);
    bGetPrize->tf->setText(AppStrings::getPrize);
    const double textWidth = bGetPrize->tf->textBounds().width;
    // The button grows with its label: a text 80 wide asks for 102, and a short one stops at
    // BUTTON_MIN_WIDTH.
    bGetPrize->setWidthAndHeight(std::max(BUTTON_MIN_WIDTH, textWidth + BUTTON_PADDING), BUTTON_HEIGHT);
    bGetPrize->update();
    const double before = rowHeight;
    layOut();
    // The list has to restack only if the height really changed, so an equal height sends nothing.
    if (before != 0 && rowHeight != before) dispatchEventWith(SIZE_CHANGED);
}

// Works from top to bottom, placing parts from the measured size of those above them, so the order
// of the steps matters.
void MainMissionItem::layOut() {
    tfDescription->setY(tfTitle->y() + tfTitle->boxHeight() + 2);
    const double bandY = tfDescription->y() + tfDescription->boxHeight() + BAND_GAP;
    band->setY(bandY);
    bandLine->setPosition(BAND_LINE_X, bandY + 8);

    // Left of the line: the balance under its caption.
    const double left = BAND_LINE_X / 2;
    tfYourPoints->setPosition(left - tfYourPoints->boxWidth() / 2, bandY + 14);
    tfPointsNum->setPosition(left - tfPointsNum->boxWidth() / 2, bandY + 32);

    // Right of it: the next prize and what it still needs, all centred on one point.
    const double right = BAND_LINE_X + NEXT_PRIZE_OFFSET;
    nextAwardBox.box->setPosition(right - nextAwardBox.box->width() / 2, bandY + 6);
    nextPrize->setPosition(right - nextPrize->width() / 2, bandY + 27);
    // The caption and the number are centred as one: widths of 60 and 20 with the gap of 3 make
    // 83, so the caption starts 41.5 left of the centre.
    const double needWidth = tfNeedPoints->boxWidth() + NEED_GAP + tfNeedNum->boxWidth();
    tfNeedPoints->setPosition(right - needWidth / 2, bandY + 52);
    tfNeedNum->setPosition(tfNeedPoints->x() + tfNeedPoints->boxWidth() + NEED_GAP,
                           tfNeedPoints->y() + (tfNeedPoints->boxHeight() - tfNeedNum->boxHeight()) / 2);

    const double receivedY = bandY + BAND_HEIGHT + RECEIVED_GAP;
    receivedBox.box->setPosition((rowWidth - receivedBox.box->width()) / 2, receivedY);
    const double prizeY = receivedY + LABEL_HEIGHT + 6;
    receivedPrize->setPosition((rowWidth - receivedPrize->width()) / 2, prizeY);
    const double prizeMiddle = prizeY + receivedPrize->height() / 2;
    bGetPrize->setPosition(rowWidth - BUTTON_RIGHT_MARGIN - bGetPrize->getBackWidth(),
                           prizeMiddle - BUTTON_HEIGHT / 2);

    // The prize and the button share a middle line, so whichever is taller sets the bottom. A
    // hidden button still counts, which keeps its appearance from changing the height.
    const double bottom = std::max(prizeY + receivedPrize->height(), bGetPrize->y() + BUTTON_HEIGHT);
    separatorLine->setY(bottom + SEPARATOR_GAP);
    // The separator's 0.77 is counted as a full 1.
    rowHeight = separatorLine->y() + 1;
}

void MainMissionItem::onStart() {
    // Subscribed only now, after the load, so that a change of points during loading cannot
    // advance a ladder whose own state is not there yet.
    pointsSub = pointsCounter.addEventListener(PointsCounter::POINTS_CHANGED, [this] { onPointsChanged(); });
    // A store from before the ladder existed (or one whose ladder was unreadable) can hold more
    // points than the next rung asks: those rungs are passed now, so the need is never negative.
    onPointsChanged();
}

void MainMissionItem::onPointsChanged() {
    // The balance is compared and not spent, and one large gain can pass several rungs: if the
    // next two asked 100 and 300, a balance of 350 would pass both in this one call.
    const int balance = pointsCounter.getPointsInfo();
    while (curNumPrize < NUM_PRIZES && balance >= aNeedPoints[curNumPrize]) {
        // Stops at the largest count rather than wrapping; five rungs pay 49 stars in all.
        receivedStarsNum = static_cast<int>(
            std::min<long long>(static_cast<long long>(receivedStarsNum) + aPrizes[curNumPrize],
                                std::numeric_limits<int>::max()));
        // Moved on only after the prize was read, as it is the index into both tables.
        ++curNumPrize;
    }
    redrawFigures();
}

void MainMissionItem::redrawFigures() {
    const int balance = pointsCounter.getPointsInfo();
    tfPointsNum->setText(LargeNumbers::getStringOfNumber(balance));
    // Once the last rung is passed, curNumPrize equals NUM_PRIZES and names no rung, so neither
    // table may be read with it.
    const bool finished = curNumPrize >= NUM_PRIZES;
    nextPrize->setVisible(!finished);
    if (!finished) nextPrize->changeNum(aPrizes[curNumPrize]);
    // Shows what is missing, not the threshold: a rung at 500 with a balance of 320 gives 180.
    tfNeedNum->setText(finished ? "0" : LargeNumbers::getStringOfNumber(aNeedPoints[curNumPrize] - balance));
    receivedPrize->changeNum(receivedStarsNum);
    bGetPrize->setVisible(receivedStarsNum != 0);
    layOut();
}

void MainMissionItem::onGetPrize() {
    if (receivedStarsNum == 0) return;
    starsCounter.addStars(receivedStarsNum);
    // Emptied before the redraw, which hides the button on zero.
    receivedStarsNum = 0;
    redrawFigures();
    SoundPlayerSingleton::playSound(SoundPlayerNames::SOUND_LEVEL_UP_SIMPLE);
}

DataArray MainMissionItem::getDataArray() const {
    // Stored as doubles because wholeNumber accepts no other type on loading.
    return {static_cast<double>(curNumPrize), static_cast<double>(receivedStarsNum)};
}

void MainMissionItem::setDataArray(const DataArray* array) {
    if (!array) return;
    // Takes the place of a missing entry: wholeNumber rejects NaN, so a short array is treated
    // like a damaged one.
    const DataItem none = std::numeric_limits<double>::quiet_NaN();
    // NUM_PRIZES itself is allowed, being the stored value of a finished ladder.
    const auto rung = wholeNumber(array->size() > 0 ? (*array)[0] : none, 0, NUM_PRIZES);
    const auto stars =
        wholeNumber(array->size() > 1 ? (*array)[1] : none, 0, std::numeric_limits<int>::max());
    if (!rung || !stars) {
        // A damaged ladder is rebuilt from the points (loaded before it) as the rungs they reach,
        // already taken: starting it again from the first rung would pay those rungs twice.
        const int balance = pointsCounter.getPointsInfo();
        curNumPrize = 0;
        while (curNumPrize < NUM_PRIZES && balance >= aNeedPoints[curNumPrize]) ++curNumPrize;
        receivedStarsNum = 0;
        return;
    }
    // No redraw here; onStart calls onPointsChanged, which shows the loaded figures and passes the
    // rungs that the points already reach.
    curNumPrize = *rung;
    receivedStarsNum = *stars;
}

}  // namespace tallyhaven
