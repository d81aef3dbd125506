/*
 * Builds the roulette window and joins the rules in RouletteGame to their view, the lock and the
 * saved record. The header sits on top, and below it a scroll list holds the body and the game
 * view. Buying unlocks the rules, while loading a record restores the flag and takes the lock
 * away. The wide layout is set once and changes the height that fitBodyTo may give the list.
 */
#include "game/gameDisplay/roulettePanel/RoulettePanel.h"

#include <algorithm>

#include "engine/display/Quad.h"
#include "engine/display/ScrollContainer.h"
#include "game/AppStrings.h"
#include "game/gameDisplay/MiniGameHeader.h"
#include "game/gameDisplay/lockScreens/SimpleLockView.h"
#include "game/gameDisplay/roulettePanel/rouletteGameView/RouletteGameView.h"
#include "game/saveSystem/Data.h"

namespace tallyhaven {

namespace {
constexpr std::uint32_t BODY_COLOR = 0xF1F1F1;
constexpr double VIEW_TOP = 3;
}  // namespace

RoulettePanel::RoulettePanel(double gameWidth, ShowAnimator& animator, MoneyCounter& moneyCounter,
                             StarsCounter& stars, engine::Random& random, engine::Tweener& tweener,
                             const engine::Clock& clock, engine::TimerScheduler& timers)
    : MiniGamePanel(
          gameWidth, animator, stars,
          {BODY_WIDTH, TOP, LOCKED_BACKDROP_ALPHA, "headerRoulette", "iconRoulette", rouletteUnlockStarCost}),
      rouletteGame(moneyCounter, random) {
    // The body is a list that shows all of it where there is room, and scrolls where a zoomed
    // screen leaves less.
    scroll = std::make_shared<engine::ScrollContainer>(BODY_WIDTH, BODY_HEIGHT);
    scroll->setY(getHeader()->height());
    getLayout()->addChild(scroll);
    body = std::make_shared<engine::Quad>(BODY_WIDTH, BODY_HEIGHT, BODY_COLOR);
    scroll->addChild(body);

    gameView = std::make_shared<RouletteGameView>(rouletteGame, tweener, clock, timers);
    gameView->setPosition((BODY_WIDTH - RouletteGameView::WIDTH) / 2, VIEW_TOP);
    scroll->addChild(gameView);

    addLock(std::make_shared<SimpleLockView>(BODY_WIDTH, BODY_HEIGHT, rouletteUnlockStarCost, LOCK_ALPHA),
            *scroll);

    // Comes last because it writes to the header, the game view and the lock, which must exist by
    // now.
    updateLang();
}

RoulettePanel::~RoulettePanel() = default;

void RoulettePanel::updateLang() {
    getHeader()->setTitle(AppStrings::roulette.toString());
    gameView->updateLang();
    if (getLockView()) getLockView()->updateLang();
}

// The view's own flag guards against a second call. Only the list's width changes here: its height
// follows at the next fitBodyTo, which then clamps to the new bodyHeight.
void RoulettePanel::useWideLayout(double gameWidth) {
    if (gameView->isWide()) return;
    gameView->useWideLayout();
    bodyHeight = WIDE_VIEW_TOP + RouletteGameView::WIDE_HEIGHT + WIDE_PADDING / 2;
    body->setSize(WIDE_BODY_WIDTH, bodyHeight);
    scroll->setWidth(WIDE_BODY_WIDTH);
    gameView->setPosition(WIDE_PADDING, WIDE_VIEW_TOP);
    if (getLockView()) getLockView()->setSize(WIDE_BODY_WIDTH, bodyHeight);
    auto& header = *getHeader();
    header.widenTo(WIDE_BODY_WIDTH);
    // On the title bar's right end, clear of the title and of the lock below.
    gameView->placeSwitchOn(*getLayout(), WIDE_BODY_WIDTH - WIDE_PADDING / 2, header.height() / 2);
    // The wide body is 512 units, so a gameWidth of 600 puts the layout at x = 44.
    getLayout()->setX((gameWidth - WIDE_BODY_WIDTH) / 2);
}

void RoulettePanel::fitBodyTo(double room) {
    // With the first bodyHeight of 306, a room of 400 gives 306, 200 gives 200 and a negative room
    // gives 0.
    scroll->setHeight(std::clamp(room, 0.0, bodyHeight));
}

void RoulettePanel::onBought() {
    rouletteGame.unlock();
}

void RoulettePanel::onLockRemoved() {
    getBackdrop()->setAlpha(BACKDROP_ALPHA);
}

std::unique_ptr<IData> RoulettePanel::getData() {
    auto data = std::make_unique<Data>(DATA_KEY);
    data->putArray(rouletteGame.getDataArrayKey(), rouletteGame.getDataArray());
    return data;
}

void RoulettePanel::setData(const IData* data) {
    if (!data) return;
    rouletteGame.setDataArray(data->getArray(rouletteGame.getDataArrayKey()));
    // Loading sets the flag without an UNLOCK event, so the pulse on the view's switch button
    // starts after a purchase but not after a restored one.
    if (rouletteGame.isUnlock() && getLockView()) removeLock();
}

}  // namespace tallyhaven
