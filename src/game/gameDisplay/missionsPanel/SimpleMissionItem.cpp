/*
 * Draws one task row and carries out what follows when its task is done. The constructor builds
 * the parts inside a cached layer, and layOut stacks them from the measured text heights; a new
 * description or language runs layOut again, and SIZE_CHANGED tells the list to restack. A task is
 * marked done in one of two ways that share setComplete: complete also pays the points and
 * announces the task, while setDataArray only restores the mark from a saved flag.
 */
#include "game/gameDisplay/missionsPanel/SimpleMissionItem.h"

#include <algorithm>

#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/display/TextField.h"
#include "game/AppStrings.h"
#include "game/gameDisplay/PointsCounter.h"
#include "game/gameDisplay/SoundPlayerNames.h"
#include "game/gameDisplay/missionsPanel/BundleForMissions.h"
#include "game/utils/CachedLayer.h"
#include "game/utils/Fonts.h"
#include "game/utils/Pictures.h"
#include "game/utils/SoundPlayer.h"
#include "game/utils/TextFields.h"
#include "game/utils/notificationMaster/NotificationMaster.h"
#include "game/utils/notificationMaster/SimpleNotification.h"

namespace tallyhaven {

namespace {
constexpr double TITLE_SIZE = 13;
constexpr double DESCRIPTION_SIZE = 11;
constexpr double AWARD_SIZE = 11;
constexpr double REWARD_SIZE = 15;
constexpr std::uint32_t TITLE_COLOR = 0x353535;
constexpr std::uint32_t DESCRIPTION_COLOR = 0x8C8C8C;
constexpr std::uint32_t AWARD_COLOR = 0x5A5A5A;
constexpr std::uint32_t REWARD_COLOR = 0x1B84CF;
constexpr std::uint32_t SEPARATOR_COLOR = 0xC4C4C4;
}  // namespace

SimpleMissionItem::SimpleMissionItem(const BundleForMissions& b, double width, const std::string& iconName,
                                     const AppString& titleText, const AppString& descriptionText, int reward,
                                     bool separator)
    : bundle(b),
      rowWidth(width),
      iconPicture(iconName),
      title(titleText),
      description(descriptionText),
      pointsReward(reward),
      content(std::make_shared<CachedLayer>()) {
    addChild(content);
    // What is left between the icon column and the status column: a row 300 wide gives the texts
    // 300 - 55 - 53 = 192.
    const double textWidth = rowWidth - TEXT_X - STATUS_COLUMN;

    icon = std::make_shared<engine::Image>(Pictures::get(iconPicture));
    icon->setTouchable(false);
    content->addChild(icon);

    tfTitle = TextFields::column(textWidth, title.toString(), Fonts::BODY, TITLE_SIZE, TITLE_COLOR);
    tfTitle->setPosition(TEXT_X, TITLE_Y);
    content->addChild(tfTitle);

    tfDescription = TextFields::column(textWidth, description.toString(), Fonts::BODY, DESCRIPTION_SIZE,
                                       DESCRIPTION_COLOR);
    // Only x is fixed here; y depends on how much height the title takes, so layOut sets it.
    tfDescription->setX(TEXT_X);
    content->addChild(tfDescription);

    tfAward = TextFields::line(AppStrings::award + ":", Fonts::BODY, AWARD_SIZE, AWARD_COLOR);
    tfAward->setX(TEXT_X);
    content->addChild(tfAward);

    tfReward =
        TextFields::line("+" + std::to_string(pointsReward), Fonts::DISPLAY, REWARD_SIZE, REWARD_COLOR);
    // A task that pays nothing shows the label alone.
    tfReward->setVisible(pointsReward != 0);
    content->addChild(tfReward);

    statusIcon = std::make_shared<engine::Image>(Pictures::get(NOT_DONE_PICTURE));
    statusIcon->setTouchable(false);
    content->addChild(statusIcon);

    if (separator) {
        separatorLine = std::make_shared<engine::Quad>(rowWidth, SEPARATOR_HEIGHT, SEPARATOR_COLOR);
        separatorLine->setTouchable(false);
        content->addChild(separatorLine);
    }
    // Needs the texts, the icons and the optional separator to exist, as it measures and places
    // them.
    layOut();
}

SimpleMissionItem::~SimpleMissionItem() = default;

void SimpleMissionItem::layOut() {
    tfDescription->setY(tfTitle->y() + tfTitle->boxHeight());
    const double prizeY = tfDescription->y() + tfDescription->boxHeight() + PRIZE_GAP;
    // The taller of label and reward sets the height of the line and the other is centred in it:
    // boxes of 14 and 20 give 20, and the label starts 3 lower.
    const double prizeHeight = std::max(tfAward->boxHeight(), tfReward->boxHeight());
    tfAward->setY(prizeY + (prizeHeight - tfAward->boxHeight()) / 2);
    tfReward->setPosition(tfAward->x() + tfAward->textBounds().width + REWARD_GAP,
                          prizeY + (prizeHeight - tfReward->boxHeight()) / 2);

    // The icon stands in the middle of what the row says; the mark beside the description.
    const double prizeBottom = prizeY + prizeHeight;
    icon->setPosition((ICON_COLUMN - icon->width()) / 2, (TITLE_Y + prizeBottom - icon->height()) / 2);
    statusIcon->setPosition(rowWidth - STATUS_COLUMN + (STATUS_COLUMN - statusIcon->width()) / 2,
                            tfDescription->y());
    if (separatorLine) separatorLine->setY(prizeBottom + BOTTOM_GAP);
}

double SimpleMissionItem::getHeight() const {
    // The same sum as in layOut; the two must change together, or the separator would no longer
    // sit at the row's bottom edge. It reads the description's y, so layOut must have run.
    const double prizeY = tfDescription->y() + tfDescription->boxHeight() + PRIZE_GAP;
    return prizeY + std::max(tfAward->boxHeight(), tfReward->boxHeight()) + BOTTOM_GAP;
}

void SimpleMissionItem::changeDescription(const std::string& text) {
    tfDescription->setText(text);
    // Laid out first, so that a listener calling getHeight gets the new height.
    layOut();
    dispatchEventWith(SIZE_CHANGED);
}

void SimpleMissionItem::updateLang() {
    tfAward->setText(AppStrings::award + ":");
    tfTitle->setText(title.toString());
    // Lays the whole row out again, the reward after the new label included.
    changeDescription(description.toString());
}

void SimpleMissionItem::setComplete() {
    // Neither pays nor announces, which lets setDataArray use it for a task finished in an earlier
    // run.
    m_isComplete = true;
    statusIcon->setTexture(Pictures::get(DONE_PICTURE));
}

void SimpleMissionItem::playSimpleCompleteSound() {
    bundle.soundPlayer.playSound(SoundPlayerNames::SOUND_LEVEL_UP_SIMPLE);
}

void SimpleMissionItem::complete(Card card, bool withSound) {
    // A second call, or one for a task loaded as done, must not pay again. The flag is set before
    // addPoints, so a call made in response to the new points also stops here.
    if (m_isComplete) return;
    setComplete();
    bundle.pointsCounter.addPoints(pointsReward);
    const std::string name = title.toString();
    const std::string done = AppStrings::missionComplete.toString();
    // The card gets an image of its own, so the row's icon stays in the row.
    auto cardIcon = std::make_shared<engine::Image>(Pictures::get(iconPicture));
    bundle.notificationMaster.addNotification(
        card == Card::COMPLETE_OVER_TITLE ? std::make_shared<SimpleNotification>(cardIcon, done, name)
                                          : std::make_shared<SimpleNotification>(cardIcon, name, done));
    if (withSound) playSimpleCompleteSound();
}

DataArray SimpleMissionItem::getDataArray() const {
    return {m_isComplete};
}

void SimpleMissionItem::setDataArray(const DataArray* array) {
    // A missing or empty array leaves the row as it is.
    if (!array || array->empty()) return;
    // Only a stored flag that is true counts: a number, even 1, was not written by this game.
    const bool* done = std::get_if<bool>(&array->front());
    if (done && *done) setComplete();
}

}  // namespace tallyhaven
