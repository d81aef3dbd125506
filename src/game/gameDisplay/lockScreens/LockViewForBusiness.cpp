#include "game/gameDisplay/lockScreens/LockViewForBusiness.h"

#include <string>

#include "engine/core/Timer.h"
#include "engine/display/Image.h"
#include "engine/display/TextField.h"
#include "game/AppStrings.h"
#include "game/gameDisplay/missionsPanel/MissionsSingleton.h"
#include "game/utils/Fonts.h"
#include "game/utils/LargeNumbers.h"
#include "game/utils/Pictures.h"
#include "game/utils/TextFields.h"

namespace tallyhaven {

namespace {
// Places of the texts about the vertical middle, and the star price from the right edge.
// Two units higher than the price alone would ask: the Russian title's descenders would touch it.
constexpr double TITLE_ABOVE_MIDDLE = 9;
constexpr double PRICE_BELOW_MIDDLE = 8;
constexpr double TITLE_SIDE_MARGIN = 5;
constexpr double STAR_PRICE_RIGHT_MARGIN = 17;
constexpr double STAR_GAP = 4;
// The icon is a little further from the left edge than from the top.
constexpr double ICON_LEFT_FACTOR = 1.1;

}  // namespace

LockViewForBusiness::LockViewForBusiness(engine::TimerScheduler& timers, bool isLastBusiness, double width,
                                         double height, double unlockCost, int unlockStarCost)
    : timer(std::make_unique<engine::Timer>(timers, BLINK_MS)), unlockCost(unlockCost), viewWidth(width) {
    auto background = std::make_shared<engine::Image>(Pictures::get("lockViewBackground"));
    background->setWidth(width);
    background->setHeight(height);
    addChild(background);

    auto icon = std::make_shared<engine::Image>(Pictures::get("lockViewIcon"));
    const double iconTop = (height - icon->height()) / 2;
    icon->setPosition(ICON_LEFT_FACTOR * iconTop, iconTop);
    addChild(icon);

    const double middle = height / 2;
    tfTitle = std::make_shared<engine::TextField>(width - 2 * TITLE_SIDE_MARGIN, height,
                                                  AppStrings::createNewBusiness.toString(), Fonts::BODY,
                                                  TITLE_SIZE, TITLE_COLOR);
    tfTitle->setHAlign(engine::HAlign::CENTER);
    tfTitle->setVAlign(engine::VAlign::CENTER);
    tfTitle->setWordWrap(false);
    tfTitle->setPosition(TITLE_SIDE_MARGIN, -TITLE_ABOVE_MIDDLE);
    // Its box, a row high, reaches above the view into the row over it: the picture behind
    // takes the view's touches, the title none, so a tap low on the row above stays there.
    tfTitle->setTouchable(false);
    addChild(tfTitle);

    tfUnlockCost = TextFields::line("$ " + LargeNumbers::getStringOfNumber(unlockCost), Fonts::DISPLAY,
                                    PRICE_SIZE, PRICE_COLOR);
    tfUnlockCost->setPosition((width - tfUnlockCost->width()) / 2,
                              middle + PRICE_BELOW_MIDDLE - tfUnlockCost->height() / 2);
    addChild(tfUnlockCost);

    // The star cost is a bare whole number: no grouping, no sign.
    tfStarCost = TextFields::line(std::to_string(unlockStarCost), Fonts::DISPLAY, PRICE_SIZE, 0xFFFFFF);
    tfStarCost->setPosition(width - STAR_PRICE_RIGHT_MARGIN - tfStarCost->width(),
                            middle - tfStarCost->height() / 2);

    starPicture = std::make_shared<engine::Image>(Pictures::get(isLastBusiness ? "goldenDollar" : "star"));
    starPicture->setScale(STAR_DRAW_SCALE);
    starPicture->setPosition(tfStarCost->x() - STAR_GAP - starPicture->width(),
                             middle - starPicture->height() / 2);
    addChild(starPicture);
    addChild(tfStarCost);
    if (isLastBusiness) MissionsSingleton::goldenDollar = starPicture;

    timerSub = timer->addEventListener(engine::Timer::TIMER, [this] { onTimer(); });
}

LockViewForBusiness::~LockViewForBusiness() = default;

void LockViewForBusiness::setAvailable() {
    if (timer) timer->start();
}

void LockViewForBusiness::setUnavailable() {
    if (timer) timer->reset();
    tfUnlockCost->setColor(PRICE_COLOR);
}

void LockViewForBusiness::onDestroy() {
    timerSub.reset();
    timer.reset();
}

void LockViewForBusiness::updateLang() {
    tfTitle->setText(AppStrings::createNewBusiness);
    const std::string price = "$ " + LargeNumbers::getStringOfNumber(unlockCost);
    if (price == tfUnlockCost->text()) return;
    const double centreY = tfUnlockCost->y() + tfUnlockCost->height() / 2;
    tfUnlockCost->setText(price);
    tfUnlockCost->setPosition((viewWidth - tfUnlockCost->width()) / 2, centreY - tfUnlockCost->height() / 2);
}

bool LockViewForBusiness::isBlinking() const {
    return timer && timer->running();
}

void LockViewForBusiness::onTimer() {
    tfUnlockCost->setColor(tfUnlockCost->color() == PRICE_COLOR ? PRICE_LIT_COLOR : PRICE_COLOR);
}

}  // namespace tallyhaven
