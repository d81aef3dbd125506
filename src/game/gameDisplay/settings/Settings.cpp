/*
 * Builds and runs the settings card: a backdrop that closes it and a layout sprite whose rows are
 * stacked by a running y. build places everything in one column; addDisplaySizeRow can lengthen
 * the card and fitHeight can then fold it into two columns, both relying on lowerRows running from
 * top to bottom. Touches come through onTouchEnd to small handlers that pass the choice on to the
 * sound player, the language updater or the platform. getData and setData carry the two boxes and
 * the language to and from the save record.
 */
#include "game/gameDisplay/settings/Settings.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/display/Shape.h"
#include "engine/display/TextField.h"
#include "engine/display/Texture.h"
#include "engine/input/TouchEvent.h"
#include "engine/platform/Platform.h"
#include "game/AppStrings.h"
#include "game/gameDisplay/DisplayZoom.h"
#include "game/gameDisplay/SoundPlayerNames.h"
#include "game/gameDisplay/settings/DisplaySizeRow.h"
#include "game/gameDisplay/settings/NotationRow.h"
#include "game/saveSystem/Data.h"
#include "game/saveTransfer/ImportConfirmation.h"
#include "game/saveTransfer/SaveCodeRow.h"
#include "game/updateLangSystem/LangUpdater.h"
#include "game/utils/CheckBox.h"
#include "game/utils/Fonts.h"
#include "game/utils/GameArea.h"
#include "game/utils/Pictures.h"
#include "game/utils/ShowAnimator.h"
#include "game/utils/SoundPlayer.h"
#include "game/utils/SoundPlayerSingleton.h"
#include "game/utils/TextFields.h"
#include "game/utils/buttonModer/ButtonModer.h"

namespace tallyhaven {

namespace {
constexpr double MARGIN = 12;
constexpr double CAPTION_SIZE = 14;
constexpr double CREDIT_SIZE = 12;
constexpr double PICTURE_CREDIT_SIZE = 9;
constexpr double MIN_CREDIT_SIZE = 9;
constexpr double DEVELOPER_SIZE = 18;
constexpr double CHECK_BOX_WIDTH = 27;
constexpr double CHECK_BOX_HEIGHT = 10;
constexpr double FLAG_GAP = 6;
constexpr std::uint32_t TEXT_COLOR = 0x2B2B2B;
constexpr std::uint32_t CREDIT_COLOR = 0x7A7A7A;
constexpr std::uint32_t DIVIDER_COLOR = 0xB9B9B9;
constexpr std::uint32_t DEVELOPER_COLOR = 0x11539B;

// The card's rows follow one another from the top; a row is as high as its caption, its control
// is centred on the caption's line, and a divider sits in the middle of the gap between rows.
constexpr double TITLE_Y = 8;
constexpr double FIRST_ROW_Y = 34;
constexpr double ROW_GAP = 12;
constexpr double CAPTION_MIDDLE = 9;
constexpr double LOGO_GAP = 6;
constexpr double LARGE_FLAG_GAP = 20;
constexpr double SWITCH_SPREAD = 14;
constexpr double FLAG_SPREAD = 10;
constexpr double LARGE_FOOT = 10;
constexpr double DEVELOPER_SLANT = 4;

}  // namespace

Settings::Settings(double width, ShowAnimator& animator, SoundPlayer& player, LangUpdater& updater,
                   engine::Platform& p, std::vector<std::string> musicCredits, PlayerOptions* options)
    : gameWidth(width),
      showAnimator(animator),
      soundPlayer(player),
      langUpdater(updater),
      platform(p),
      playerOptions(options) {
    build(musicCredits);
}

Settings::~Settings() = default;

void Settings::setSaveTransfer(SaveTransfer* transfer) {
    saveCodeRow->setSaveTransfer(transfer);
}

void Settings::addDisplaySizeRow(PlayerOptions& options) {
    // A second call changes nothing, so the card can't grow twice. The row has to be added while
    // the card is in one column, since it goes straight under the save-code row and the card is
    // redrawn CARD_WIDTH wide; fitHeight then moves it with the rest of lowerRows.
    if (displaySizeRow) return;
    const double top = CARD_HEIGHT + SaveCodeRow::HEIGHT;
    displaySizeRow = std::make_shared<DisplaySizeRow>(CARD_WIDTH, options);
    displaySizeRow->setY(top);
    // Takes the close image's index and so pushes that image one place up, which keeps it drawn
    // over the new row.
    layout->addChildAt(displaySizeRow, layout->getChildIndex(closeImage.get()));
    lowerRows.push_back(displaySizeRow);
    drawCard(CARD_WIDTH, top + DisplaySizeRow::HEIGHT);
    closeImage->setY(closeImage->y() + DisplaySizeRow::HEIGHT);
    // The taller card starts higher, so that under the banner it still ends above the bottom bar.
    layout->setY(layout->y() - DisplaySizeRow::HEIGHT);
}

std::vector<std::string> Settings::readMusicCredits(const std::filesystem::path& creditsFile,
                                                    const std::vector<std::string>& trackIds) {
    std::ifstream in(creditsFile);
    if (!in) throw std::runtime_error("Settings: cannot read " + creditsFile.string());
    std::map<std::string, std::string> byId;
    try {
        // Malformed JSON and an entry with a missing or non-string field both throw the library's
        // exception, which the catch turns into a runtime_error naming the file. When an id occurs
        // twice, the later entry wins.
        for (const auto& entry : nlohmann::json::parse(in))
            byId[entry.at("id").get<std::string>()] = entry.at("credit").get<std::string>();
    } catch (const nlohmann::json::exception& e) {
        throw std::runtime_error("Settings: " + creditsFile.string() + ": " + e.what());
    }
    std::vector<std::string> lines;
    // Walks the track ids rather than the file, so the lines keep the caller's order and credits
    // of other tracks are left out.
    for (const auto& id : trackIds) {
        auto it = byId.find(id);
        if (it == byId.end())
            throw std::runtime_error("Settings: no credit for " + id + " in " + creditsFile.string());
        lines.push_back(it->second);
    }
    return lines;
}

// Children are added back to front, so the order of the addChild calls is also the drawing order.
// Rows are placed by the heights their texts have in the language current now; updateLang later
// changes the texts but not these positions.
void Settings::build(const std::vector<std::string>& musicCredits) {
    backdrop = std::make_shared<engine::Quad>(gameWidth, GameArea::HEIGHT, 0x000000);
    backdrop->setAlpha(BACKDROP_ALPHA);
    backdrop->setLayoutMark(engine::DisplayObject::LayoutMark::COVER);
    addChild(backdrop);

    layout = std::make_shared<engine::Sprite>();
    layout->setPosition((gameWidth - CARD_WIDTH) / 2, CARD_Y);
    layout->setLayoutMark(engine::DisplayObject::LayoutMark::AREA);
    addChild(layout);
    card = std::make_shared<engine::Shape>();
    drawCard(CARD_WIDTH, CARD_HEIGHT + SaveCodeRow::HEIGHT);
    card->setDropShadow(engine::DropShadow{0, 3, 6, 0x000000, 0.45});
    layout->addChild(card);

    tfTitle = TextFields::column(CARD_WIDTH, "", Fonts::BODY, CAPTION_SIZE, TEXT_COLOR);
    tfTitle->setHAlign(engine::HAlign::CENTER);
    tfTitle->setY(TITLE_Y);
    layout->addChild(tfTitle);

    const double right = CARD_WIDTH - MARGIN;
    auto placeCheckBox = [&](double rowY) {
        auto cb = std::make_shared<CheckBox>();
        cb->setOnColor(CHECK_BOX_COLOR);
        cb->setPosition(right - CHECK_BOX_WIDTH, rowY + CAPTION_MIDDLE - CHECK_BOX_HEIGHT / 2);
        layout->addChild(cb);
        return cb;
    };

    double y = FIRST_ROW_Y;
    std::shared_ptr<engine::Quad> lastDivider;
    // Closes one row and opens the next: a row ending at 52 gets its divider at 58 and moves y to
    // 64.
    auto nextRow = [&](double rowBottom) {
        lastDivider = addDivider(rowBottom + ROW_GAP / 2);
        y = rowBottom + ROW_GAP;
    };

    tfSound = addCaption(y, AppStrings::sound);
    cbSound = placeCheckBox(y);
    nextRow(y + tfSound->boxHeight());

    tfMusic = addCaption(y, AppStrings::music);
    cbMusic = placeCheckBox(y);
    double creditY = y + tfMusic->boxHeight();
    // One line a track, made smaller rather than broken, so each credit reads as one unit.
    for (const auto& line : musicCredits) {
        auto tf = TextFields::line(line, Fonts::BODY, CREDIT_SIZE, CREDIT_COLOR);
        TextFields::fitOneLine(*tf, line, CREDIT_SIZE, CARD_WIDTH - 2 * MARGIN, MIN_CREDIT_SIZE);
        // Where the type may not be made that small (a zoomed screen), the credit wraps instead.
        if (tf->textBounds().width > CARD_WIDTH - 2 * MARGIN)
            tf = TextFields::column(CARD_WIDTH - 2 * MARGIN, line, Fonts::BODY, CREDIT_SIZE, CREDIT_COLOR);
        tf->setPosition(MARGIN, creditY);
        layout->addChild(tf);
        creditY += tf->boxHeight();
    }
    nextRow(creditY);

    tfLang = addCaption(y, AppStrings::lang);
    // The English flag's width stands for the width and the height of both flags, so the pictures
    // have to be square and of one size for the row to line up.
    const double flagSize = Pictures::get("flagEnglish")->width();
    auto addFlag = [&](const std::string& picture, double x) {
        auto flag = std::make_shared<engine::Image>(Pictures::get(picture));
        flag->setPosition(x, y + CAPTION_MIDDLE - flagSize / 2);
        layout->addChild(flag);
        ButtonModer::addButton(flag);
        return flag;
    };
    bRussian = addFlag("flagRussian", right - flagSize);
    bEnglish = addFlag("flagEnglish", right - 2 * flagSize - FLAG_GAP);
    nextRow(std::max(y + tfLang->boxHeight(), bRussian->y() + flagSize));

    if (playerOptions) {
        notationRow =
            std::make_shared<NotationRow>(CARD_WIDTH - 2 * MARGIN, CAPTION_SIZE, TEXT_COLOR, *playerOptions);
        // The row's 22 units are centred on the caption's line: it runs from y - 2 to y + 20, and
        // the next row starts at y + 32.
        notationRow->setPosition(MARGIN, y + CAPTION_MIDDLE - NotationRow::HEIGHT / 2);
        layout->addChild(notationRow);
        nextRow(notationRow->y() + NotationRow::HEIGHT);
    }

    // Where the author's row starts depends on the credits and on whether there is a notation row,
    // so its y and the divider over it are kept for fitHeight.
    dividerAboveAuthor = lastDivider;
    authorY = y;
    tfAuthor = addCaption(y, AppStrings::author);
    tfDeveloper = TextFields::column(CARD_WIDTH - 2 * MARGIN, DEVELOPER, Fonts::DISPLAY, DEVELOPER_SIZE,
                                     DEVELOPER_COLOR);
    tfDeveloper->setHAlign(engine::HAlign::RIGHT);
    tfDeveloper->setPosition(MARGIN, y + CAPTION_MIDDLE - tfDeveloper->boxHeight() / 2);
    layout->addChild(tfDeveloper);
    y += tfAuthor->boxHeight() + LOGO_GAP;

    sponsorLogo = std::make_shared<engine::Image>(Pictures::get("sponsorLogo"));
    sponsorLogo->setPosition((CARD_WIDTH - sponsorLogo->width()) / 2, y);
    layout->addChild(sponsorLogo);

    // The picture credit closes the card at its bottom edge.
    pictureCredit = TextFields::column(CARD_WIDTH - 2 * MARGIN, PICTURE_CREDIT, Fonts::BODY,
                                       PICTURE_CREDIT_SIZE, CREDIT_COLOR);
    pictureCredit->setHAlign(engine::HAlign::CENTER);
    pictureCredit->setPosition(MARGIN, CARD_HEIGHT - 6 - pictureCredit->boxHeight());
    layout->addChild(pictureCredit);

    saveCodeRow = std::make_shared<SaveCodeRow>(CARD_WIDTH, gameWidth, showAnimator, platform);
    saveCodeRow->setY(CARD_HEIGHT);
    layout->addChild(saveCodeRow);
    // fitHeight walks this list in order: the logo must stand before the picture credit, the rows
    // under the credit after it, and the lowest row last.
    lowerRows = {tfAuthor, tfDeveloper, sponsorLogo, pictureCredit, saveCodeRow};

    // The close image stands out over the card's bottom right corner and pops in with the card.
    closeImage = std::make_shared<engine::Image>(Pictures::get("buttonClose"));
    // 60% of the image's width and 40% of its height lie over the card, and the rest hangs
    // outside. fitHeight counts the 60% of the height below the edge as its overhang and places
    // the image by the same shares.
    closeImage->setPosition(CARD_WIDTH - closeImage->width() * 0.6,
                            CARD_HEIGHT + SaveCodeRow::HEIGHT - closeImage->height() * 0.4);
    layout->addChild(closeImage);
    ButtonModer::addButton(closeImage);

    touchSubs.push_back(onTouchEnd(backdrop, &Settings::onClose));
    touchSubs.push_back(onTouchEnd(closeImage, &Settings::onClose));
    // The boxes turn themselves over first: they subscribed when they were made.
    touchSubs.push_back(onTouchEnd(cbSound, &Settings::onCheckBox));
    touchSubs.push_back(onTouchEnd(cbMusic, &Settings::onCheckBox));
    touchSubs.push_back(onTouchEnd(bEnglish, &Settings::onEnglish));
    touchSubs.push_back(onTouchEnd(bRussian, &Settings::onRussian));
    touchSubs.push_back(onTouchEnd(sponsorLogo, &Settings::onSponsor));

    // Over the card and its close image: while it shows, it takes every touch.
    addChild(saveCodeRow->getImportConfirmation());

    updateLang();
}

std::shared_ptr<engine::TextField> Settings::addCaption(double y, const AppString& text) {
    auto tf = TextFields::column(CARD_WIDTH / 2, text.toString(), Fonts::BODY, CAPTION_SIZE, TEXT_COLOR);
    tf->setPosition(MARGIN, y);
    layout->addChild(tf);
    return tf;
}

std::shared_ptr<engine::Quad> Settings::addDivider(double y) {
    auto line = std::make_shared<engine::Quad>(CARD_WIDTH - 2 * MARGIN, 1, DIVIDER_COLOR);
    line->setPosition(MARGIN, y);
    line->setTouchable(false);
    layout->addChild(line);
    return line;
}

// Clears the old outline before drawing, so it can be called again for each new size, and records
// that size for the getters and for the check in fitHeight. The card shape must exist by then.
void Settings::drawCard(double width, double height) {
    cardWidth = width;
    cardHeight = height;
    card->clear();
    card->beginFill(CARD_COLOR);
    card->drawRoundRect(0, 0, width, height, 8);
}

double Settings::getCardWidth() const {
    return cardWidth;
}

double Settings::getCardHeight() const {
    return cardHeight;
}

bool Settings::fitHeight(double room) {
    const double overhang = closeImage->height() * 0.6;
    const double wide = 2 * CARD_WIDTH;
    // Nothing changes when the card is already folded, when it fits together with the close
    // image's overhang, or when the game is too narrow. With a close image 40 high the overhang is
    // 24, so the wide card needs 488 + 48 = 536 units.
    if (twoColumns || cardHeight + overhang <= room || wide + 2 * overhang > gameWidth) return twoColumns;
    twoColumns = true;
    // The developer's row and everything under it move up to the right column's top, the picture
    // credit straight under the logo instead of at the foot of a card that is no longer that tall.
    const double rise = authorY - FIRST_ROW_Y;
    double creditRise = 0;
    for (const auto& row : lowerRows) {
        if (row == pictureCredit) {
            const double under = sponsorLogo->y() + sponsorLogo->height() + LOGO_GAP;
            // What the credit still has to climb beyond the common rise. The logo was moved by an
            // earlier pass of this loop, so its y is already the new one. A credit at 270 with a
            // rise of 166 would land at 104; if the logo ends at 80, it belongs at 86, and
            // creditRise is 18, which the rows after it share.
            creditRise = row->y() - rise - under;
        }
        const bool belowCredit = row == saveCodeRow || row == displaySizeRow;
        row->setPosition(row->x() + CARD_WIDTH,
                         row->y() - rise - (belowCredit || row == pictureCredit ? creditRise : 0));
    }
    dividerAboveAuthor->setVisible(false);
    // The name's slanted last letter keeps inside its box at the large size too: the box reaches
    // past the line's end.
    const double nameRight = tfDeveloper->x() + tfDeveloper->boxWidth();
    const double nameWidth = tfDeveloper->textBounds().width;
    tfDeveloper->setHAlign(engine::HAlign::LEFT);
    tfDeveloper->setWidth(nameWidth + DEVELOPER_SLANT);
    tfDeveloper->setX(nameRight - nameWidth - DEVELOPER_SLANT);
    // The switches, the flags and the notation button sit closer together than two thumbs: the
    // rows move apart below the sound's and the language's, which the room of a wide card allows;
    // a divider keeps to the middle of its wider gap.
    const std::array<std::pair<double, double>, 2> gaps{{{tfSound->y() + tfSound->boxHeight(), SWITCH_SPREAD},
                                                         {bRussian->y() + bRussian->height(), FLAG_SPREAD}}};
    for (int i = 0; i < layout->numChildren(); ++i) {
        auto* child = layout->getChildAt(i).get();
        const bool leftColumn = child != card.get() && child != closeImage.get() && child != tfTitle.get() &&
                                std::none_of(lowerRows.begin(), lowerRows.end(),
                                             [&](const auto& row) { return row.get() == child; });
        if (!leftColumn) continue;
        // A child that starts less than ROW_GAP under a bottom gets half the spread, one farther
        // down the whole, and the shifts of both gaps add up. With the sound row ending at 52, its
        // divider at 58 moves by 7 to 65 and the music caption at 64 by 14 to 78. The bottoms were
        // taken before the loop, so the tests go by the old layout.
        double shift = 0;
        for (const auto& [bottom, spread] : gaps)
            if (child->y() > bottom) shift += child->y() < bottom + ROW_GAP ? spread / 2 : spread;
        if (shift != 0) child->setY(child->y() + shift);
    }
    // A line between the columns, from the first row to the foot of the left one.
    const double leftBottom = authorY + SWITCH_SPREAD + FLAG_SPREAD - ROW_GAP + MARGIN;
    const double rightBottom = lowerRows.back()->y() + lowerRows.back()->height();
    // Room under the last row for its buttons' touch areas inside the card.
    const double height = std::max(leftBottom, rightBottom + LARGE_FOOT);
    auto between = std::make_shared<engine::Quad>(1, height - FIRST_ROW_Y - MARGIN, DIVIDER_COLOR);
    between->setPosition(CARD_WIDTH, FIRST_ROW_Y);
    between->setTouchable(false);
    // Right above the card's shape and so under everything else. It is added after the loop, which
    // would otherwise shift it with the left column.
    layout->addChildAt(between, layout->getChildIndex(card.get()) + 1);
    tfTitle->setWidth(wide);
    drawCard(wide, height);
    closeImage->setPosition(wide - closeImage->width() * 0.6, height - closeImage->height() * 0.4);
    // A thumb's square from the close's corner outwards, over the backdrop, which closes the card
    // as well, and never over the rows of the card.
    const auto picture = closeImage->localBounds();
    // The touch area is in the image's own units, so the size is divided by its scale: at 0.5 the
    // side doubles. A scale of 0 can't be divided by, and 1 is taken instead.
    const double side = DisplayZoom::MIN_TOUCH_SIZE / (closeImage->scaleX() > 0 ? closeImage->scaleX() : 1);
    closeImage->setTouchArea(
        engine::Rect{picture.x, picture.y, std::max(side, picture.width), std::max(side, picture.height)});
    layout->setX((gameWidth - wide) / 2);
    // Farther apart than the narrow card has room for: each flag then takes a thumb's touch.
    bEnglish->setX(bRussian->x() - bEnglish->width() - LARGE_FLAG_GAP);
    return true;
}

// Calls the handler when a touch on the target ends. The lambda holds a raw pointer, because a
// shared one in the target's own listener would make the target own itself. The handler runs on
// this screen, so the subscription is kept with it, in touchSubs.
engine::Subscription Settings::onTouchEnd(const std::shared_ptr<engine::DisplayObject>& target,
                                          void (Settings::*handler)()) {
    return target->addEventListener(
        engine::TouchEvent::TOUCH, [this, t = target.get(), handler](engine::Event& e) {
            if (static_cast<engine::TouchEvent&>(e).getTouch(t, engine::TouchPhase::ENDED))
                (this->*handler)();
        });
}

void Settings::show() {
    setVisible(true);
    showAnimator.showDisplayObject(layout);
}

void Settings::hide() {
    setVisible(false);
    // Done here rather than in onClose, so the row is also reset when the card is hidden from
    // outside.
    saveCodeRow->reset();
}

void Settings::updateLang() {
    tfTitle->setText(AppStrings::settings.toString());
    tfSound->setText(AppStrings::sound.toString());
    tfMusic->setText(AppStrings::music.toString());
    tfLang->setText(AppStrings::lang.toString());
    tfAuthor->setText(AppStrings::author.toString());
    if (notationRow) notationRow->updateLang();
    saveCodeRow->updateLang();
    if (displaySizeRow) displaySizeRow->updateLang();
}

void Settings::closeTopmost() {
    // The cancel is sent as an event, so the confirmation's listeners answer it as they would any
    // other cancel, and the card stays open.
    const auto& confirmation = saveCodeRow->getImportConfirmation();
    if (confirmation->visible())
        confirmation->dispatchEventWith(ImportConfirmation::CANCEL);
    else
        onClose();
}

void Settings::onClose() {
    SoundPlayerSingleton::playSound(SoundPlayerNames::SOUND_CLICK_4);
    hide();
}

void Settings::onCheckBox() {
    // The state goes first, so the click is asked for only after the boxes' new choice has reached
    // the sound player.
    applySoundState();
    SoundPlayerSingleton::playSound(SoundPlayerNames::SOUND_CLICK_1);
}

void Settings::applySoundState() {
    const bool sound = cbSound->isOn(), music = cbMusic->isOn();
    if (sound && music)
        soundPlayer.setState(SoundPlayer::ALL_ON_STATE);
    else if (sound)
        soundPlayer.setState(SoundPlayer::ONLY_SOUND_STATE);
    else if (music)
        soundPlayer.setState(SoundPlayer::ONLY_MUSIC_STATE);
    else
        soundPlayer.setState(SoundPlayer::ALL_OFF_STATE);
}

void Settings::onEnglish() {
    if (AppStrings::getCurLang() == AppStrings::EN) return;
    changeLang(AppStrings::EN);
    SoundPlayerSingleton::playSound(SoundPlayerNames::SOUND_CLICK_1);
}

void Settings::onRussian() {
    if (AppStrings::getCurLang() == AppStrings::RU) return;
    changeLang(AppStrings::RU);
    SoundPlayerSingleton::playSound(SoundPlayerNames::SOUND_CLICK_1);
}

void Settings::changeLang(std::string_view lang) {
    // The language has to be set first: the updateLang methods called next read their texts from
    // AppStrings, as the one here does.
    AppStrings::setLang(lang);
    langUpdater.updateLang();
}

void Settings::onSponsor() {
    if (!sponsorAddress.empty()) platform.openURL(sponsorAddress);
}

std::unique_ptr<IData> Settings::getData() {
    auto data = std::make_unique<Data>(DATA_KEY);
    data->putNumber("cbSound", cbSound->isOn() ? 1 : 0);
    data->putNumber("cbMusic", cbMusic->isOn() ? 1 : 0);
    // 1 stands for English and 2 for any other language; setData reads the same codes.
    data->putNumber("lang", AppStrings::getCurLang() == AppStrings::EN ? 1 : 2);
    return data;
}

void Settings::setData(const IData* data) {
    if (!data) return;
    // A missing number (not-a-number) compares unequal to 1, so it counts as off.
    if (data->getNumber("cbSound") == 1)
        cbSound->setOn();
    else
        cbSound->setOff();
    if (data->getNumber("cbMusic") == 1)
        cbMusic->setOn();
    else
        cbMusic->setOff();
    // Called once both boxes are set, so the player gets one state for the pair.
    applySoundState();
    // Any value but 1 or 2, a missing one included, leaves the language alone. changeLang is used
    // rather than the flags' handlers, so loading plays no click and the texts are written again
    // even when the language is already the current one.
    const double lang = data->getNumber("lang");
    if (lang == 1)
        changeLang(AppStrings::EN);
    else if (lang == 2)
        changeLang(AppStrings::RU);
}

}  // namespace tallyhaven
