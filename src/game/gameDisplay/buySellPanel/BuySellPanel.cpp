#include "game/gameDisplay/buySellPanel/BuySellPanel.h"

#include "engine/display/Quad.h"
#include "engine/display/ScrollContainer.h"
#include "engine/input/TouchEvent.h"
#include "game/AppStrings.h"
#include "game/Main.h"
#include "game/gameDisplay/MiniGameHeader.h"
#include "game/gameDisplay/SoundPlayerNames.h"
#include "game/gameDisplay/StarsCounter.h"
#include "game/gameDisplay/buySellPanel/BuySellGameView.h"
#include "game/gameDisplay/lockScreens/SimpleLockView.h"
#include "game/saveSystem/Data.h"
#include "game/utils/ShowAnimator.h"
#include "game/utils/SoundPlayerSingleton.h"

namespace tallyhaven {

namespace {
constexpr std::uint32_t BODY_COLOR = 0xF1F1F1;
}  // namespace

BuySellPanel::BuySellPanel(SoundPlayer& soundPlayer, double gameWidth, ShowAnimator& animator,
                           MoneyCounter& moneyCounter, StarsCounter& stars, engine::TimerScheduler& timers,
                           engine::Random& random)
    : showAnimator(animator), starsCounter(stars), buySellGame(1, moneyCounter, START_RATE, timers, random) {
    backdrop = std::make_shared<engine::Quad>(gameWidth, Main::GAME_HEIGHT, 0x000000);
    backdrop->setLayoutMark(LayoutMark::COVER);
    backdrop->setAlpha(BACKDROP_ALPHA);
    addChild(backdrop);

    layout = std::make_shared<engine::Sprite>();
    layout->setPosition((gameWidth - BODY_WIDTH) / 2, TOP);
    layout->setLayoutMark(LayoutMark::AREA);
    addChild(layout);
    header = std::make_shared<MiniGameHeader>("headerGold", "iconGold");
    layout->addChild(header);

    scroll = std::make_shared<engine::ScrollContainer>(BODY_WIDTH, SCROLL_HEIGHT);
    scroll->setY(header->height());
    layout->addChild(scroll);
    gameView = std::make_shared<BuySellGameView>(soundPlayer, buySellGame, AppStrings::gold.toString(),
                                                 AppStrings::buySellDescriptionGold.toString());
    gameView->setPosition((BODY_WIDTH - BuySellGameView::WIDTH) / 2, VIEW_MARGIN);
    // The body holds the whole view, however tall its texts make it.
    const double bodyHeight = std::max(BODY_HEIGHT, gameView->height() + 2 * VIEW_MARGIN);
    scroll->addChild(std::make_shared<engine::Quad>(BODY_WIDTH, bodyHeight, BODY_COLOR));
    scroll->addChild(gameView);

    lockView = std::make_shared<SimpleLockView>(BODY_WIDTH, bodyHeight, starCostGold);
    scroll->addChild(lockView);
    lockSub =
        lockView->addEventListener(engine::TouchEvent::TOUCH, [this](engine::Event& e) { onLockTouch(e); });

    updateLang();
}

BuySellPanel::~BuySellPanel() = default;

bool BuySellPanel::hasNewAvailables() {
    return lockView && starsCounter.getStarsInfo() >= starCostGold;
}

void BuySellPanel::show() {
    setVisible(true);
    showAnimator.showDisplayObject(layout);
    gameView->resume();
}

void BuySellPanel::hide() {
    setVisible(false);
    gameView->pause();
}

void BuySellPanel::updateLang() {
    header->setTitle(AppStrings::buySell.toString());
    gameView->updateLang(AppStrings::gold.toString(), AppStrings::buySellDescriptionGold.toString());
    if (lockView) lockView->updateLang();
}

void BuySellPanel::onLockTouch(engine::Event& e) {
    if (!lockTap.isTap(static_cast<engine::TouchEvent&>(e), lockView.get())) return;
    if (!starsCounter.getStars(starCostGold)) return;
    removeLock();
    SoundPlayerSingleton::playSound(SoundPlayerNames::SOUND_CASH_REGISTER);
}

void BuySellPanel::removeLock() {
    lockSub.reset();
    if (lockView) lockView->removeFromParent();
    lockView.reset();
}

std::unique_ptr<IData> BuySellPanel::getData() {
    auto data = std::make_unique<Data>(DATA_KEY);
    data->putArray(buySellGame.getDataArrayKey(), buySellGame.getDataArray());
    data->putNumber(UNLOCK_KEY, lockView ? 0 : 1);
    return data;
}

void BuySellPanel::setData(const IData* data) {
    if (!data) return;
    buySellGame.setDataArray(data->getArray(buySellGame.getDataArrayKey()));
    if (data->getNumber(UNLOCK_KEY) == 1) removeLock();
}

}  // namespace tallyhaven
