/*
 * Puts the gold trading game into a mini-game panel: a scroll container under the header holds the
 * light body, the game's view and, until the game is unlocked, a lock over both. Showing and
 * hiding the panel resume and pause the view, not the game. Saving joins the game's own array with
 * a flag for the lock, and loading applies both.
 */
#include "game/gameDisplay/buySellPanel/BuySellPanel.h"

#include "engine/display/Quad.h"
#include "engine/display/ScrollContainer.h"
#include "engine/input/TouchEvent.h"
#include "game/AppStrings.h"
#include "game/gameDisplay/MiniGameHeader.h"
#include "game/gameDisplay/buySellPanel/BuySellGameView.h"
#include "game/gameDisplay/lockScreens/SimpleLockView.h"
#include "game/saveSystem/Data.h"

namespace tallyhaven {

namespace {
constexpr std::uint32_t BODY_COLOR = 0xF1F1F1;
}  // namespace

BuySellPanel::BuySellPanel(SoundPlayer& soundPlayer, double gameWidth, ShowAnimator& animator,
                           MoneyCounter& moneyCounter, StarsCounter& stars, engine::TimerScheduler& timers,
                           engine::Random& random)
    : MiniGamePanel(gameWidth, animator, stars,
                    {BODY_WIDTH, TOP, BACKDROP_ALPHA, "headerGold", "iconGold", starCostGold}),
      buySellGame(1, moneyCounter, START_RATE, timers, random) {
    scroll = std::make_shared<engine::ScrollContainer>(BODY_WIDTH, SCROLL_HEIGHT);
    scroll->setY(getHeader()->height());
    getLayout()->addChild(scroll);
    gameView = std::make_shared<BuySellGameView>(soundPlayer, buySellGame, AppStrings::gold.toString(),
                                                 AppStrings::buySellDescriptionGold.toString());
    // Centred across the body: (240 - 224) / 2 leaves 8 units on each side.
    gameView->setPosition((BODY_WIDTH - BuySellGameView::WIDTH) / 2, VIEW_MARGIN);
    // The body holds the whole view, however tall its texts make it.
    const double bodyHeight = std::max(BODY_HEIGHT, gameView->height() + 2 * VIEW_MARGIN);
    scroll->addChild(std::make_shared<engine::Quad>(BODY_WIDTH, bodyHeight, BODY_COLOR));
    scroll->addChild(gameView);

    // As tall as the body, not as the 320 units of the scroll container, so scrolling cannot bring
    // an uncovered part of the game into view.
    addLock(std::make_shared<SimpleLockView>(BODY_WIDTH, bodyHeight, starCostGold), *scroll);

    updateLang();
}

BuySellPanel::~BuySellPanel() = default;

void BuySellPanel::onShown() {
    gameView->resume();
}

void BuySellPanel::onHidden() {
    gameView->pause();
}

void BuySellPanel::updateLang() {
    getHeader()->setTitle(AppStrings::buySell.toString());
    gameView->updateLang(AppStrings::gold.toString(), AppStrings::buySellDescriptionGold.toString());
    if (getLockView()) getLockView()->updateLang();
}

bool BuySellPanel::isBuyTouch(const engine::TouchEvent& event) {
    return lockTap.isTap(event, getLockView().get());
}

std::unique_ptr<IData> BuySellPanel::getData() {
    auto data = std::make_unique<Data>(DATA_KEY);
    data->putArray(buySellGame.getDataArrayKey(), buySellGame.getDataArray());
    // The lock view's presence is itself the unlock state: 1 is written once it is gone.
    data->putNumber(UNLOCK_KEY, getLockView() ? 0 : 1);
    return data;
}

// Null leaves the game and the lock as they are. A flag of 1 removes the lock; no other value puts
// a removed one back.
void BuySellPanel::setData(const IData* data) {
    if (!data) return;
    buySellGame.setDataArray(data->getArray(buySellGame.getDataArrayKey()));
    if (data->getNumber(UNLOCK_KEY) == 1) removeLock();
}

}  // namespace tallyhaven
