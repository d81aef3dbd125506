/*
 * Draws one business as a row of the list and turns touches on it into calls to that business.
 * What a touch changes comes back as business events, and each event redraws just the parts that
 * depend on it. The full layout is built even for a locked row but stays detached until
 * removeLockView puts it in the lock's place. The price and the upgrade button also follow the
 * player's buy amount and, for amounts other than one, the money. The constructor builds and
 * subscribes; followBuyAmount ties in the options, and start sets the speed displays and the
 * first-play bubbles going.
 */
#include "game/gameDisplay/businessPanel/businessView/BusinessView.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/animation/Tweener.h"
#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/display/ScrollContainer.h"
#include "engine/display/Stage.h"
#include "engine/display/TextField.h"
#include "engine/display/Texture.h"
#include "engine/input/TouchEvent.h"
#include "engine/platform/Runtime.h"
#include "game/AppStrings.h"
#include "game/gameDisplay/Modificators.h"
#include "game/gameDisplay/MoneyCounter.h"
#include "game/gameDisplay/PlayerOptions.h"
#include "game/gameDisplay/SoundPlayerNames.h"
#include "game/gameDisplay/animations/FlashAnim.h"
#include "game/gameDisplay/animations/LoadAnim.h"
#include "game/gameDisplay/animations/SpeedUpAnim.h"
#include "game/gameDisplay/animations/UpgradeAnim.h"
#include "game/gameDisplay/businessPanel/Business.h"
#include "game/gameDisplay/businessPanel/businessView/ExpTextPool.h"
#include "game/gameDisplay/businessPanel/businessView/SpeedMultiplierLine.h"
#include "game/gameDisplay/businessPanel/businessView/SpeedMultiplierX.h"
#include "game/gameDisplay/businessPanel/controlPanel/BusinessControlPanelView.h"
#include "game/gameDisplay/lockScreens/LockViewForBusiness.h"
#include "game/utils/CachedLayer.h"
#include "game/utils/ColorChanger.h"
#include "game/utils/Fonts.h"
#include "game/utils/LargeNumbers.h"
#include "game/utils/SoundPlayerSingleton.h"
#include "game/utils/TextButton.h"
#include "game/utils/TextFields.h"
#include "game/utils/tutorialMaster/TutorialMaster.h"
#include "game/utils/tutorialMaster/tutorials/DialogTutorialWithCutRect.h"

namespace tallyhaven {

namespace {

constexpr std::uint32_t LEVEL_BACK_COLOR = 0xE4E7EC;
constexpr std::uint32_t MAIN_BACK_COLOR = 0xFFFFFF;
constexpr std::uint32_t UPGRADE_BACK_COLOR = 0xF1F3F6;
constexpr std::uint32_t SEPARATOR_COLOR = 0xC9CED6;
constexpr std::uint32_t DARK_TEXT = 0x2F3440;
constexpr std::uint32_t GREY_TEXT = 0x8A909A;
constexpr std::uint32_t BADGE_COLOR = 0x000000;
constexpr double BADGE_ALPHA = 0.6;
constexpr double BADGE_HEIGHT = 14;
// The name stops short of the multiplier badge at the right end of its line.
constexpr double NAME_WIDTH = BusinessView::LINE_WIDTH - 30;
constexpr double NAME_SIZE = 13;
constexpr double FIGURE_SIZE = 12;
constexpr double PROFIT_SIZE = 11;
constexpr double MIN_FIGURE_SIZE = 8;
constexpr double FIGURE_MARGIN = 5;
constexpr double PROFIT_GAP = 5;
// How far past the line's right end a profit that the least type size keeps wide may reach: up
// to the main area's edge, short of the upgrade end.
constexpr double PROFIT_OVERHANG =
    BusinessView::MAIN_X + BusinessView::MAIN_WIDTH - 2 - (BusinessView::LINE_X + BusinessView::LINE_WIDTH);

// Where a flying experience text starts (a random point over the icon) and where it ends.
constexpr double EXP_FLY_TOP = 20;
constexpr double EXP_FLY_RANGE = 30;
constexpr double EXP_FLY_END_Y = 5;
constexpr double EXP_FLY_TIME = 0.5;
constexpr double EXP_FLASH_TIME = 0.2;

std::string money(double amount) {
    return "$ " + LargeNumbers::getStringOfNumber(amount);
}

// Half up to one decimal, without trailing zeros: 2 -> "2", 0.25 -> "0.3", 15 -> "15".
std::string oneDecimal(double value) {
    // Rounded by hand because printing 0.25 straight with one decimal usually gives 0.2: the value
    // is an exact tie, and ties go to the even digit.
    const double rounded = std::floor(value * 10 + 0.5) / 10;
    char buffer[64];
    if (rounded == std::floor(rounded))
        std::snprintf(buffer, sizeof buffer, "%.0f", rounded);
    else
        std::snprintf(buffer, sizeof buffer, "%.1f", rounded);
    return buffer;
}

std::shared_ptr<engine::TextField> text(double width, double height, double size, std::uint32_t color,
                                        engine::HAlign align) {
    auto field = std::make_shared<engine::TextField>(width, height, "", Fonts::BODY, size, color);
    field->setHAlign(align);
    field->setVAlign(engine::VAlign::CENTER);
    // Texts lie over the touch areas; the areas themselves take the touches.
    field->setTouchable(false);
    return field;
}

// The quad keeps the default touch behaviour, which the main area and the icon's square rely on. A
// quad laid over a touch area must have it switched off by the caller.
std::shared_ptr<engine::Quad> quad(double x, double y, double width, double height, std::uint32_t color) {
    auto q = std::make_shared<engine::Quad>(width, height, color);
    q->setPosition(x, y);
    return q;
}

// The cast is unchecked, so this may be called only from a handler of TouchEvent::TOUCH. Callers
// take null to mean that the target has no touch in that phase.
const engine::Touch* touchOn(engine::Event& e, const engine::DisplayObject* target,
                             engine::TouchPhase phase) {
    return static_cast<engine::TouchEvent&>(e).getTouch(target, phase);
}

}  // namespace

BusinessView::BusinessView(bool isLast, Business& b, BusinessControlPanelView* controlPanel,
                           TutorialMaster* master, engine::Runtime& rt)
    : isLastBusiness(isLast),
      business(b),
      businessControlPanel(controlPanel),
      tutorialMaster(master),
      runtime(rt) {
    setLayoutMark(LayoutMark::AREA);
    // All rows share one pool of flying texts. The static pointer to it is weak, so the first row
    // makes the pool, later rows join it, and it goes away with its last owner.
    pool = sharedPool.lock();
    if (!pool) {
        pool = std::make_shared<ExpTextPool>();
        sharedPool = pool;
    }
    buildContent();
    if (business.isUnlock())
        addChild(unlockLayout);
    else
        buildLockView();
    // Comes last because it listens to parts made above and looks at lockView to decide whether
    // the unlock price has to be followed.
    subscribe();
}

BusinessView::~BusinessView() = default;

// Gathers what seldom changes into one cached picture. Children are drawn in the order they are
// added, so the backgrounds come first. Of these parts only the name, the profit title and the
// groove change later.
void BusinessView::buildStaticLayer() {
    staticLayer = std::make_shared<CachedLayer>();
    staticLayer->addChild(quad(0, 0, LEVEL_WIDTH, HEIGHT, LEVEL_BACK_COLOR));
    backForMain = quad(MAIN_X, 0, MAIN_WIDTH, HEIGHT, MAIN_BACK_COLOR);
    staticLayer->addChild(backForMain);
    auto upgradeBack = quad(UPGRADE_X, 0, UPGRADE_WIDTH, HEIGHT, UPGRADE_BACK_COLOR);
    upgradeBack->setTouchable(false);
    staticLayer->addChild(upgradeBack);
    auto expSlot = quad(EXP_X, EXP_Y, EXP_WIDTH, EXP_HEIGHT, EXP_SLOT_COLOR);
    expSlot->setTouchable(false);
    staticLayer->addChild(expSlot);
    lineGroove = quad(LINE_X, LINE_Y, LINE_WIDTH, LINE_HEIGHT, LINE_GROOVE_COLOR);
    // The groove lies on the main area; if it took touches, a tap on the line would not reach
    // backForMain and its handler.
    lineGroove->setTouchable(false);
    staticLayer->addChild(lineGroove);

    // The whole square takes the icon's touches, whatever the picture's outline.
    icon = std::make_shared<engine::Sprite>();
    icon->addChild(quad(0, 0, ICON_SIZE, ICON_SIZE, LEVEL_BACK_COLOR));
    if (auto picture = business.getBitmapIcon()) {
        // A picture twice as wide as the icon gets the scale 0.5. The width is tested first
        // because an empty texture would mean a division by zero.
        if (picture->texture()->width() > 0) picture->setScale(ICON_SIZE / picture->texture()->width());
        icon->addChild(picture);
    }
    icon->setPosition(ICON_X, 0);
    staticLayer->addChild(icon);

    tfName = text(NAME_WIDTH, 16, NAME_SIZE, DARK_TEXT, engine::HAlign::LEFT);
    tfName->setPosition(LINE_X, 3);
    staticLayer->addChild(tfName);
    fitName();
    tfProfitTitle = text(60, 16, 11, GREY_TEXT, engine::HAlign::LEFT);
    tfProfitTitle->setPosition(LINE_X, 36);
    tfProfitTitle->setText(AppStrings::profit.toString());
    staticLayer->addChild(tfProfitTitle);

    auto separator = quad(0, HEIGHT - 1, WIDTH, 1, SEPARATOR_COLOR);
    separator->setTouchable(false);
    staticLayer->addChild(separator);
}

// Order matters here: the static layer lies under everything else, and the redraws at the end need
// every field they fill.
void BusinessView::buildContent() {
    unlockLayout = std::make_shared<engine::Sprite>();
    buildStaticLayer();
    unlockLayout->addChild(staticLayer);

    // The figures change only on business events; drawn together once after each change, they
    // cost one picture a frame instead of their glyphs.
    figuresLayer = std::make_shared<CachedLayer>();
    figuresLayer->setTouchable(false);
    unlockLayout->addChild(figuresLayer);
    tfLevel = text(LEVEL_WIDTH, 18, 12, DARK_TEXT, engine::HAlign::CENTER);
    tfLevel->setPosition(0, 4);
    figuresLayer->addChild(tfLevel);
    // Starts with no height at the bottom of its slot; redrawExpBar lets it grow upwards from
    // there.
    expBar = quad(EXP_X, EXP_Y + EXP_HEIGHT, EXP_WIDTH, 0, business.getColor());
    expBar->setTouchable(false);
    unlockLayout->addChild(expBar);
    // A white double of the bar, transparent until experience arrives, when onExpChanged lights it
    // up and fades it out.
    expFlash = quad(EXP_X, EXP_Y + EXP_HEIGHT, EXP_WIDTH, 0, 0xFFFFFF);
    expFlash->setTouchable(false);
    expFlash->setAlpha(0);
    unlockLayout->addChild(expFlash);

    // Its width changes with every percent event, so it stays outside the cached layers; inside
    // one, each step would make the whole picture be drawn again.
    loadLine = quad(LINE_X, LINE_Y, 0, LINE_HEIGHT, business.getColor());
    loadLine->setTouchable(false);
    loadLine->setVisible(false);
    unlockLayout->addChild(loadLine);
    // Hidden until the business turns fast; then it takes the line's place for good.
    loadAnim =
        std::make_shared<LoadAnim>(runtime.timers(), LINE_WIDTH, LOAD_ANIM_HEIGHT, business.getColor());
    loadAnim->changeStickWidth(STICK_WIDTH);
    // The stripes are centred on the line's height: if they are 4 taller than the line, they begin
    // 2 above it.
    loadAnim->setPosition(LINE_X, LINE_Y - (LOAD_ANIM_HEIGHT - LINE_HEIGHT) / 2);
    loadAnim->setTouchable(false);
    loadAnim->setVisible(false);
    unlockLayout->addChild(loadAnim);

    speedLine =
        std::make_shared<SpeedMultiplierLine>(business.getSpeedMultiplier(), business.getThirdColor());
    speedLine->setPosition(LINE_X, LINE_Y + LINE_HEIGHT);
    speedLine->setTouchable(false);
    unlockLayout->addChild(speedLine);
    speedX = std::make_shared<SpeedMultiplierX>(runtime.tweener(), business.getSpeedMultiplier(),
                                                business.getColor());
    speedX->setPosition(LINE_X + LINE_WIDTH - SpeedMultiplierX::WIDTH, 5);
    speedX->setTouchable(false);
    unlockLayout->addChild(speedX);

    tfProfit = text(LINE_WIDTH, 16, 11, DARK_TEXT, engine::HAlign::RIGHT);
    tfProfit->setPosition(LINE_X, 36);
    figuresLayer->addChild(tfProfit);

    tfUpgradeCost = text(UPGRADE_WIDTH - 4, 18, 12, DARK_TEXT, engine::HAlign::CENTER);
    tfUpgradeCost->setPosition(UPGRADE_X + 2, 4);
    figuresLayer->addChild(tfUpgradeCost);

    bUpgrade = std::make_shared<TextButton>();
    bUpgrade->setWidthAndHeight(BUTTON_WIDTH, BUTTON_HEIGHT);
    const std::uint32_t color = business.getColor();
    bUpgrade->setBackgroundColors(color, ColorChanger::changeBrightness(color, BUTTON_PRESSED_BRIGHTNESS),
                                  BUTTON_LOCK_COLOR);
    bUpgrade->setTextColors(0xFFFFFF, 0xFFFFFF);
    bUpgrade->tf->setFontName(Fonts::BODY);
    bUpgrade->tf->setFontSize(12);
    bUpgrade->tf->setText(AppStrings::upgrade.toString());
    // The position has to be set before the touch area, which is given in the button's own
    // coordinates and takes the position off again. With the button at y 25 the area starts at
    // -25, the top edge of the row.
    bUpgrade->setPosition(UPGRADE_X + (UPGRADE_WIDTH - BUTTON_WIDTH) / 2, 25);
    // The button is small beside its row's height: a thumb anywhere on the row's upgrade end,
    // price included, presses it.
    bUpgrade->setTouchArea(engine::Rect{UPGRADE_X - bUpgrade->x(), -bUpgrade->y(), UPGRADE_WIDTH, HEIGHT});
    bUpgrade->update();
    unlockLayout->addChild(bUpgrade);

    // Stays hidden until redrawBadge finds upgrade points to show.
    badge = std::make_shared<CachedLayer>();
    badge->setTouchable(false);
    auto band = quad(0, 0, ICON_SIZE, BADGE_HEIGHT, BADGE_COLOR);
    band->setAlpha(BADGE_ALPHA);
    badge->addChild(band);
    tfBadge = text(ICON_SIZE, BADGE_HEIGHT, 10, 0xFFFFFF, engine::HAlign::CENTER);
    badge->addChild(tfBadge);
    badge->setPosition(ICON_X, HEIGHT - BADGE_HEIGHT);
    badge->setVisible(false);
    unlockLayout->addChild(badge);

    upgradeAnim = std::make_shared<UpgradeAnim>(runtime.tweener());
    // The stage is dereferenced here, so the runtime must already have one when a row is made.
    speedUpAnim = std::make_shared<SpeedUpAnim>(*runtime.stage(), ICON_SIZE, ICON_SIZE);
    flashAnim = std::make_shared<FlashAnim>(runtime.tweener(), ICON_SIZE, ICON_SIZE, ICON_FLASH_ALPHA);
    for (engine::Sprite* effect :
         {static_cast<engine::Sprite*>(upgradeAnim.get()), static_cast<engine::Sprite*>(speedUpAnim.get()),
          static_cast<engine::Sprite*>(flashAnim.get())}) {
        effect->setPosition(ICON_X, 0);
        // The effects lie over the icon and must let its touches through.
        effect->setTouchable(false);
    }
    unlockLayout->addChild(upgradeAnim);
    unlockLayout->addChild(speedUpAnim);
    unlockLayout->addChild(flashAnim);

    redrawLevel();
    redrawExpBar();
    // setProfit measures the profit title, which buildStaticLayer has already filled. The row
    // begins with the income per line; redrawProfit goes over to income per second when the
    // business is fast enough.
    setProfit(money(business.getProfit()));
    redrawUpgradeCost();
    redrawUpgradeButton();
}

void BusinessView::buildLockView() {
    lockView = std::make_shared<LockViewForBusiness>(runtime.timers(), isLastBusiness, WIDTH, HEIGHT,
                                                     business.getUnlockCost(), business.getUnlockStarCost());
    // Eight of them stand still most of the time: one picture each, made again when the price blinks.
    lockHolder = std::make_shared<CachedLayer>();
    lockHolder->addChild(lockView);
    addChild(lockHolder);
    lockTouchSub =
        lockView->addEventListener(engine::TouchEvent::TOUCH, [this](engine::Event& e) { onLockTouch(e); });
}

// Both the unlock event and a loaded save lead here, and the second call finds no lock and
// returns. The subscriptions go first, so that no handler runs on a lock view that is being taken
// apart. From then on a null lockView is what tells the rest of the class that the row is open.
void BusinessView::removeLockView() {
    if (!lockView) return;
    lockTouchSub.reset();
    unlockAvailableSub.reset();
    lockView->onDestroy();
    lockView->removeFromParent();
    lockHolder->removeFromParent();
    lockHolder.reset();
    lockView.reset();
    addChild(unlockLayout);
}

void BusinessView::subscribe() {
    using engine::TouchEvent;
    mainTouchSub =
        backForMain->addEventListener(TouchEvent::TOUCH, [this](engine::Event& e) { onMainTouch(e); });
    iconTouchSub = icon->addEventListener(TouchEvent::TOUCH, [this](engine::Event& e) { onIconTouch(e); });
    upgradeTouchSub =
        bUpgrade->addEventListener(TouchEvent::TOUCH, [this](engine::Event& e) { onUpgradeButtonTouch(e); });

    // Kept in a member of its own because turnFast ends this one while the others go on.
    percentSub = business.addEventListener(Business::PERCENT_CHANGED, [this] { redrawLoadLine(); });
    // The price of the next level depends on the level, so both figures are drawn again together.
    levelSub = business.addEventListener(Business::LEVEL_CHANGED, [this] {
        redrawLevel();
        redrawUpgradeCost();
    });
    expSub = business.addEventListener(Business::EXP_CHANGED, [this] { onExpChanged(); });
    upgradeAvailableSub =
        business.addEventListener(Business::UPGRADE_AVAILABLE_CHANGED, [this] { redrawUpgradeButton(); });
    unlockSub = business.addEventListener(Business::UNLOCK, [this] { onUnlock(); });
    allChangedSub = business.addEventListener(Business::ALL_CHANGED, [this] { redrawAll(); });
    fillSpeedSub = business.addEventListener(Business::FILL_SPEED_CHANGED, [this] { onFillSpeedChanged(); });
    profitSub = business.addEventListener(Business::PROFIT_CHANGED, [this] { redrawProfit(); });
    upgradePointsSub = business.addEventListener(Business::UPGRADE_POINTS_CHANGED, [this] { redrawBadge(); });
    upgradeSub = business.addEventListener(Business::UPGRADE, [this] { upgradeAnim->play(); });
    fillSpeedPlusSub = business.addEventListener(Business::FILL_SPEED_PLUS_50_PERCENTS, [this] {
        speedUpAnim->play();
        SoundPlayerSingleton::playSound(SoundPlayerNames::SOUND_LEVEL_UP_HIGH);
    });
    // A lock is built only in the constructor, so a row that began open never needs this
    // subscription.
    if (lockView)
        unlockAvailableSub = business.addEventListener(Business::UNLOCK_AVAILABLE_CHANGED, [this] {
            if (!lockView) return;
            if (business.isUnlockAvailable())
                lockView->setAvailable();
            else
                lockView->setUnavailable();
        });
}

// The bubbles are queued here rather than in the constructor because their places are worked out
// through localToGlobal, which needs the row to be in its place in the list.
void BusinessView::start() {
    speedLine->start();
    speedX->start();
    queueTutorials();
}

// --- touches -------------------------------------------------------------------------------------

void BusinessView::onMainTouch(engine::Event& e) {
    // The beginning is the tap: dragging the list afterwards does not take it back.
    if (!touchOn(e, backForMain.get(), engine::TouchPhase::BEGAN)) return;
    business.onTouch();
    SoundPlayerSingleton::playSound(SoundPlayerNames::SOUND_CLICK_2);
}

void BusinessView::onIconTouch(engine::Event& e) {
    if (const auto* began = touchOn(e, icon.get(), engine::TouchPhase::BEGAN)) {
        // One field serves the icon, the lock and the upgrade button; each handler sets it when
        // its touch begins and compares it with the height at which the finger lifts.
        startTouchY = began->globalY;
        flashAnim->play();
        return;
    }
    const auto* ended = touchOn(e, icon.get(), engine::TouchPhase::ENDED);
    if (!ended) return;
    // Stands before the scroll test, so lifting the finger from the icon ends the bubble even when
    // the touch turned out to be a scroll.
    if (businessIconTutorial) {
        if (tutorialMaster) tutorialMaster->removeTutorial(businessIconTutorial);
        businessIconTutorial.reset();
    }
    if (engine::ScrollContainer::isScroll(startTouchY, ended->globalY)) return;  // the list was scrolled
    // There may be no control panel; the click is heard all the same. The panel is given its
    // business before it is shown, so that it does not open on another one's figures.
    if (businessControlPanel) {
        businessControlPanel->setBusiness(business);
        businessControlPanel->show();
    }
    SoundPlayerSingleton::playSound(SoundPlayerNames::SOUND_CLICK_1);
}

// Acts when the finger lifts, not when it lands, so dragging the list by a locked row does not ask
// for an unlock. The price is not tested here; the request goes to the business as it is.
void BusinessView::onLockTouch(engine::Event& e) {
    if (const auto* began = touchOn(e, lockView.get(), engine::TouchPhase::BEGAN)) {
        startTouchY = began->globalY;
        return;
    }
    const auto* ended = touchOn(e, lockView.get(), engine::TouchPhase::ENDED);
    if (ended && !engine::ScrollContainer::isScroll(startTouchY, ended->globalY)) business.onUnlockTouch();
}

// A short tap buys on lifting the finger, and a hold, where the long tap is available, also buys
// at every beat in between. The lift after a hold therefore buys once more, unless the finger has
// moved far enough to count as a scroll.
void BusinessView::onUpgradeButtonTouch(engine::Event& e) {
    const auto* button = bUpgrade.get();
    if (const auto* ended = touchOn(e, button, engine::TouchPhase::ENDED)) {
        // Lifting the finger always ends a hold, wherever it is and whatever money is left.
        stopHoldRepeat();
        if (!canUpgradeNow()) return;
        if (!engine::ScrollContainer::isScroll(startTouchY, ended->globalY)) upgradeOnce();
        return;
    }
    if (!canUpgradeNow()) return;
    const bool longTap = Modificators::getInstance().isAvailableLongTap();
    if (const auto* began = touchOn(e, button, engine::TouchPhase::BEGAN)) {
        startTouchY = began->globalY;
        if (longTap) {
            curTouchY = startTouchY;
            startHoldRepeat();
        }
        return;
    }
    // Only the height is noted; onHoldFrame judges at its next beat whether the finger has gone
    // too far.
    if (const auto* moved = touchOn(e, button, engine::TouchPhase::MOVED); moved && longTap)
        curTouchY = moved->globalY;
}

void BusinessView::startHoldRepeat() {
    // Starting below zero makes the first wait two frames longer than the later ones, which gives
    // an ordinary tap time to end before a repeat.
    counter = -2;
    frameSub = runtime.stage()->onEnterFrame([this](double) { onHoldFrame(); });
}

void BusinessView::stopHoldRepeat() {
    frameSub.reset();
    counter = -2;
}

void BusinessView::onHoldFrame() {
    // Counted in display frames: the first repeat comes at the 7th call, then every 5th.
    if (++counter < HOLD_BEAT) return;
    // Set back before the tests below, so a skipped beat is followed by a full wait. A finger that
    // has strayed does not end the hold: the repeats go on once it is back near its starting
    // height.
    counter = 0;
    if (engine::ScrollContainer::isScroll(startTouchY, curTouchY))
        return;  // the finger is away: skip the beat
    // When the upgrade can no longer be paid for, the hold ends for good; money that comes in
    // later needs a new press to start the repeats again.
    if (!canUpgradeNow()) {
        stopHoldRepeat();
        return;
    }
    upgradeOnce();
}

// Callers check canUpgradeNow first. With Max the number is worked out anew at this moment, so it
// follows the balance and not the label.
void BusinessView::upgradeOnce() {
    // One click for the lot, however many levels the tap buys.
    business.onUpgradeTouch(levelsToBuy());
    SoundPlayerSingleton::playSound(SoundPlayerNames::SOUND_CLICK_1);
}

// --- buy amount ----------------------------------------------------------------------------------

void BusinessView::followBuyAmount(PlayerOptions& options, MoneyCounter& money) {
    // Both pointers must be set before the call at the end, which reads them at once to bring the
    // row in line with the amount already chosen.
    playerOptions = &options;
    moneyCounter = &money;
    buyAmountSub =
        options.addEventListener(PlayerOptions::BUY_AMOUNT_CHANGED, [this] { onBuyAmountChanged(); });
    onBuyAmountChanged();
}

// For a fixed amount the balance plays no part here; canUpgradeNow decides whether that many can
// be had. With Max the result may be zero.
int BusinessView::levelsToBuy() const {
    if (buyAmount != PlayerOptions::BUY_MAX) return buyAmount;
    return business.getAffordableUpgrades(Business::MAX_COUNT);
}

// For one level the business's own flag is enough, while x10 or x100 asks for the whole lot. With
// Max this reads the count that redrawUpgradeCost stored last, so where the price and the button
// are both redrawn, the price has to come first.
bool BusinessView::canUpgradeNow() const {
    if (buyAmount == 1) return business.isUpgradeAvailable();
    if (buyAmount == PlayerOptions::BUY_MAX) return shownMaxCount >= 1;
    return business.isUpgradeAvailable(buyAmount);
}

// Going from x10 to x100 keeps the money subscription that is already active instead of making
// another. The pointers from followBuyAmount must be set by now.
void BusinessView::onBuyAmountChanged() {
    buyAmount = playerOptions->getBuyAmount();
    // At x1 the row is what it always was: the business's own availability events say it all.
    // Any other amount depends on the balance itself, so the row follows the money.
    if (buyAmount == 1)
        bulkMoneySub.reset();
    else if (!bulkMoneySub.active())
        bulkMoneySub =
            moneyCounter->addEventListener(MoneyCounter::MONEY_CHANGED, [this] { onMoneyForBulk(); });
    // Clears a count left over from an earlier Max. No real count is negative, so -1 cannot be
    // mistaken for one, and with Max the redraw on the next line puts in the current number.
    shownMaxCount = -1;
    redrawUpgradeCost();
    redrawUpgradeButton();
}

void BusinessView::onMoneyForBulk() {
    // While the lock is there the layout is not on the screen, so the frequent money events are
    // not worth any work.
    if (lockView) return;
    // With Max the price and the label change only when the count does, not with every coin.
    if (buyAmount == PlayerOptions::BUY_MAX && levelsToBuy() != shownMaxCount) redrawUpgradeCost();
    // For x10 and x100 the price does not move with the money, but whether it can be paid does, so
    // the button is tested at every change.
    redrawUpgradeButton();
}

// --- business events -----------------------------------------------------------------------------

void BusinessView::onUnlock() {
    // If redrawAll has already opened the row from a save, the event passes without the sound.
    if (!lockView) return;
    removeLockView();
    SoundPlayerSingleton::playSound(SoundPlayerNames::SOUND_CASH_REGISTER);
}

void BusinessView::onExpChanged() {
    redrawExpBar();
    auto& tweener = runtime.tweener();
    // A second gain within the 0.2 seconds finds the old fade still running; left alone, it would
    // go on pulling the alpha down against the new one.
    tweener.removeTweens(expFlash);
    expFlash->setAlpha(1);
    tweener.tween(expFlash, EXP_FLASH_TIME, {{"alpha", 0}});
    showFlyingExp();
}

// Lets a small "+xp" text rise from the icon. The index taken from the pool has to be given back
// exactly once: by the tween when the flight ends, or by a later text of this row that needs the
// space.
void BusinessView::showFlyingExp() {
    const int index = pool->take();
    if (index == ExpTextPool::NONE) return;  // all ten are in flight
    std::string caption = "+";
    caption += oneDecimal(business.getLastExpAdded());
    caption += "xp";
    // The text is set before its label is measured: the start position and the overlap test below
    // both use the size of this caption.
    pool->setText(index, caption);
    const auto& holder = pool->getHolder(index);
    const auto& label = *pool->getLabel(index);
    auto& random = runtime.random();
    // Drawn in two statements because the order in which function arguments are evaluated is not
    // fixed; this way the same random sequence gives the same positions.
    const double r1 = random.next();
    const double r2 = random.next();
    // Taking off the label's own size keeps the whole text over the icon and between 20 and 50 in
    // height for random numbers from 0 to 1.
    holder->setPosition(ICON_X + r1 * (ICON_SIZE - label.width()),
                        EXP_FLY_TOP + r2 * (EXP_FLY_RANGE - label.height()));
    // Quick taps would stack the labels into one unreadable pile: an earlier label of this row
    // that the new one would cross has been read, and gives way at once.
    const engine::Rect room{holder->x(), holder->y(), label.width(), label.height()};
    auto& tweener = runtime.tweener();
    for (int i = 0; i < ExpTextPool::SIZE; ++i) {
        const auto& other = pool->getHolder(i);
        // The pool serves all rows, and positions are relative to the parent, so only texts that
        // hang in this row's layout can be compared.
        if (i == index || !pool->isInUse(i) || other->parent() != unlockLayout.get()) continue;
        const auto& otherLabel = *pool->getLabel(i);
        const engine::Rect there{other->x(), other->y(), otherLabel.width(), otherLabel.height()};
        if (room.intersection(there).isEmpty()) continue;
        // The tween goes before the release. Otherwise its completion would give the same index
        // back a second time, perhaps when another text is already using it.
        tweener.removeTweens(other);
        pool->release(i);
    }
    // Being a child of this layout is also what marks the text as this row's own in the loop
    // above.
    unlockLayout->addChild(holder);
    engine::TweenOptions options;
    // The callback holds the pool weakly and does not touch the row, so a flight that ends after
    // the rows are gone does nothing.
    options.onComplete = [weakPool = std::weak_ptr<ExpTextPool>(pool), index] {
        if (auto p = weakPool.lock()) p->release(index);
    };
    tweener.tween(holder, EXP_FLY_TIME, {{"y", EXP_FLY_END_Y}}, std::move(options));
}

void BusinessView::onFillSpeedChanged() {
    // A time equal to the limit counts as fast, as in redrawProfit, so the stripes and the income
    // per second share one border.
    if (business.getFillTimeInSec() > FAST_FILL_TIME) return;
    redrawProfit();
    turnFast();
}

void BusinessView::turnFast() {
    // Called at every speed change of a fast business, but the switch is made once; there is no
    // way back, even if the filling slows down later.
    if (m_isFast) return;
    m_isFast = true;
    // For good: the line no longer follows the fill, and the stripes take its place.
    percentSub.reset();
    loadLine->removeFromParent();
    lineGroove->removeFromParent();
    loadAnim->setVisible(true);
    loadAnim->start();
}

// --- redraws -------------------------------------------------------------------------------------

bool BusinessView::setTextIfChanged(engine::TextField& field, const std::string& value) {
    // Leaving an equal text alone spares the cached picture a redraw. The result tells the caller
    // whether anything that depends on the text must be updated.
    if (field.text() == value) return false;
    field.setText(value);
    return true;
}

// A long number is set in smaller type to stay on one line, but not below MIN_FIGURE_SIZE.
void BusinessView::setFigure(engine::TextField& field, const std::string& value, double width) {
    TextFields::fitOneLine(field, value, FIGURE_SIZE, width, MIN_FIGURE_SIZE);
}

// Shares one line between the title on the left and the figure on the right. The title is measured
// here, so its text must be set before the figure is.
void BusinessView::setProfit(const std::string& value) {
    const double room = LINE_WIDTH - tfProfitTitle->textBounds().width - PROFIT_GAP;
    TextFields::fitOneLine(*tfProfit, value, PROFIT_SIZE, room, MIN_FIGURE_SIZE);
    // Type that may not shrink (a phone's least size) leaves a long income per second wider than
    // the room beside its title: it reaches on towards the upgrade end, and only a figure wider
    // still puts the title away.
    const double width = tfProfit->textBounds().width;
    // Say the line is 150 wide, the title 40 and the overhang 20: the room is 150 - 40 - 5 = 105.
    // A figure of 100 stays in the box of 150. One of 120 gets a box of 170 and, set to the right,
    // begins at 50, still clear of the title. One of 130 is over 105 + 20 and hides the title.
    const bool overhangs = width > room;
    const double boxWidth = overhangs ? LINE_WIDTH + PROFIT_OVERHANG : LINE_WIDTH;
    if (tfProfit->boxWidth() != boxWidth) tfProfit->setWidth(boxWidth);
    const bool titled = width <= room + PROFIT_OVERHANG;
    if (tfProfitTitle->visible() != titled) tfProfitTitle->setVisible(titled);
}

void BusinessView::fitName() {
    TextFields::fitOneLine(*tfName, business.getName(), NAME_SIZE, NAME_WIDTH, MIN_FIGURE_SIZE);
}

void BusinessView::redrawLevel() {
    setFigure(*tfLevel, std::to_string(business.getLevel()), LEVEL_WIDTH - 2);
}

// Sets the price and the button's label together. With Max and seven levels within reach it shows
// the price of seven and "+7"; with none, the price of one level and the word for Max. At x10 the
// label is "+10" whether or not the money is there, and at x1 it is the plain word for upgrade.
void BusinessView::redrawUpgradeCost() {
    int count = buyAmount;
    // The one place where a real Max count is stored; onMoneyForBulk compares against it and
    // canUpgradeNow reads it.
    if (buyAmount == PlayerOptions::BUY_MAX) count = shownMaxCount = levelsToBuy();
    // Max with nothing affordable shows what the next level would cost.
    setFigure(*tfUpgradeCost, money(business.getUpgradeCost(std::max(count, 1))),
              UPGRADE_WIDTH - 2 * FIGURE_MARGIN);
    std::string label = AppStrings::upgrade.toString();
    if (buyAmount == PlayerOptions::BUY_MAX && count < 1)
        label = AppStrings::buyMax.toString();
    else if (buyAmount != 1)
        label = "+" + std::to_string(count);
    if (setTextIfChanged(*bUpgrade->tf, label)) bUpgrade->update();
}

void BusinessView::redrawLoadLine() {
    // The clamp keeps the line inside its groove if the percentage ever leaves 0 to 100. At zero
    // the quad is hidden instead of being given no width.
    const double width = std::clamp(business.getFillPercent() / 100, 0.0, 1.0) * LINE_WIDTH;
    loadLine->setVisible(width > 0);
    if (width > 0) loadLine->setSize(width, LINE_HEIGHT);
}

// With a slot 40 high, 25 percent gives a bar of 10 whose top lies 30 below the top of the slot.
// The flash gets the same shape, so it always covers the bar exactly.
void BusinessView::redrawExpBar() {
    const double height = std::clamp(business.getPercentForExp() / 100, 0.0, 1.0) * EXP_HEIGHT;
    for (auto* bar : {expBar.get(), expFlash.get()}) {
        bar->setSize(EXP_WIDTH, height);
        bar->setY(EXP_Y + EXP_HEIGHT - height);
    }
}

void BusinessView::redrawUpgradeButton() {
    const bool available = canUpgradeNow();
    // Money events bring calls here far more often than the state changes, so an unchanged button
    // is left alone.
    if (available == bUpgrade->getIsUnlock()) return;
    if (available)
        bUpgrade->unlock();
    else
        bUpgrade->lock();
}

void BusinessView::redrawProfit() {
    // A quickly filling line shows the average income per second, a slow one the income per full
    // line.
    if (business.getFillTimeInSec() <= FAST_FILL_TIME)
        setProfit("$ " + LargeNumbers::getStringOfNumber(business.getAverageProfit(), true, false, true) +
                  " / " + AppStrings::sec.toString());
    else
        setProfit(money(business.getProfit()));
}

void BusinessView::redrawBadge() {
    const int points = business.getUpgradePoints();
    badge->setVisible(points > 0);
    if (points > 0) setTextIfChanged(*tfBadge, AppStrings::UP.toString() + ": " + std::to_string(points));
}

void BusinessView::redrawAll() {
    redrawLevel();
    redrawExpBar();
    redrawUpgradeCost();
    // After turnFast the line is out of the layout and no longer follows the fill.
    if (!m_isFast) redrawLoadLine();
    // A save in which the business is open ends the lock quietly.
    if (business.isUnlock() && lockView) removeLockView();
    redrawUpgradeButton();
    redrawBadge();
    // For a slow business this returns before touching the profit, which is why redrawProfit still
    // has to follow.
    onFillSpeedChanged();
    redrawProfit();
}

void BusinessView::updateLang() {
    // A hidden badge can keep its old text: redrawBadge writes it in the current language before
    // it shows again.
    if (badge->visible()) redrawBadge();
    fitName();
    // The new title goes in before the profit is drawn again, because its width in the new
    // language decides the room for the figure.
    tfProfitTitle->setText(AppStrings::profit.toString());
    redrawProfit();
    bUpgrade->tf->setText(AppStrings::upgrade.toString());
    // The price and a bulk label follow the notation and the language too.
    redrawUpgradeCost();
    // Needed even after the redraw above: at x1 that finds the label already equal and skips the
    // update.
    bUpgrade->update();
    if (lockView) lockView->updateLang();
    if (fillLineDialogTutorial) fillLineDialogTutorial->changeText(AppStrings::tutorialText1.toString());
    if (upgradeClickDialogTutorial)
        upgradeClickDialogTutorial->changeText(AppStrings::tutorialText2.toString());
    if (businessIconTutorial) businessIconTutorial->changeText(AppStrings::tutorialText3.toString());
}

// --- first-play bubbles --------------------------------------------------------------------------

engine::Point BusinessView::overlayPoint(engine::Point local) const {
    // The overlay lies in the game screen, which a large display size scales: the stage's units
    // are not its own.
    return tutorialMaster->globalToLocal(localToGlobal(local));
}

// Maps two opposite corners and rebuilds the rectangle from them, so the sides stay positive even
// if the mapping mirrors. That is enough for moving and scaling, not for turning.
engine::Rect BusinessView::overlayRect(const engine::Rect& local) const {
    const engine::Point a = overlayPoint({local.x, local.y});
    const engine::Point b = overlayPoint({local.right(), local.bottom()});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

void BusinessView::queueTutorials() {
    // Past this test the tutorial master is known to exist; overlayPoint uses it without a check
    // of its own.
    if (!tutorialMaster || !business.isNeedTutorial()) return;
    using T = DialogTutorialWithCutRect;
    // Each bubble points at a part of this row wherever the row is when the bubble shows: a
    // banner that pushes the list down takes the bubbles and their holes with it.
    auto bubble = [this](const AppString& text, engine::Point anchor, engine::Rect part,
                         const std::string& horizontal) {
        auto where = [this, anchor, part] { return T::Target{overlayPoint(anchor), overlayRect(part)}; };
        // Worked out once for the constructor; the function itself is then handed over so that the
        // place can be found again later. It captures the row, which must live as long as the
        // bubble may ask.
        const T::Target now = where();
        auto tutorial = std::make_shared<T>(text.toString(), now.point, now.cutRect, horizontal, T::TOP);
        tutorial->setTarget(where);
        return tutorial;
    };
    fillLineDialogTutorial =
        bubble(AppStrings::tutorialText1, {MAIN_X + 30, HEIGHT}, {MAIN_X, 0, MAIN_WIDTH, HEIGHT}, T::LEFT);
    tutorialMaster->addTutorial(fillLineDialogTutorial);
    // Told as soon as the first bubble is queued, not when the player has gone through all three.
    business.onTutorialShown();
    upgradeClickDialogTutorial = bubble(AppStrings::tutorialText2, {UPGRADE_X + 30, HEIGHT},
                                        {UPGRADE_X, 0, UPGRADE_WIDTH - 1, HEIGHT}, T::RIGHT);
    tutorialMaster->addTutorial(upgradeClickDialogTutorial);
    businessIconTutorial = bubble(AppStrings::tutorialText3, {ICON_X + ICON_SIZE / 2, HEIGHT},
                                  {ICON_X, 0, ICON_SIZE, HEIGHT}, T::LEFT);
    tutorialMaster->addTutorial(businessIconTutorial);

    // Starts the chain that clears the bubbles: an upgrade within reach removes the first, the
    // upgrade itself the second, and a lift of the finger on the icon the third.
    tutorialUpgradeAvailableSub = business.addEventListener(Business::UPGRADE_AVAILABLE_CHANGED,
                                                            [this] { onTutorialUpgradeAvailable(); });
}

void BusinessView::onTutorialUpgradeAvailable() {
    // The event also comes when an upgrade goes out of reach; the bubble waits for the change in
    // the other direction.
    if (!business.isUpgradeAvailable()) return;
    tutorialUpgradeAvailableSub.reset();
    tutorialMaster->removeTutorial(fillLineDialogTutorial);
    fillLineDialogTutorial.reset();
    // Subscribed only now, so upgrades count for the second bubble only after the first has gone.
    tutorialUpgradeSub = business.addEventListener(Business::UPGRADE, [this] { onTutorialUpgrade(); });
}

void BusinessView::onTutorialUpgrade() {
    // Listens for one upgrade only; the next ones find nothing left to remove.
    tutorialUpgradeSub.reset();
    tutorialMaster->removeTutorial(upgradeClickDialogTutorial);
    upgradeClickDialogTutorial.reset();
}

}  // namespace tallyhaven
