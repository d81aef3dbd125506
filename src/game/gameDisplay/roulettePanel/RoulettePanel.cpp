#include "game/gameDisplay/roulettePanel/RoulettePanel.h"

#include "engine/display/Quad.h"
#include "engine/input/TouchEvent.h"
#include "game/AppStrings.h"
#include "game/Main.h"
#include "game/gameDisplay/MiniGameHeader.h"
#include "game/gameDisplay/SoundPlayerNames.h"
#include "game/gameDisplay/StarsCounter.h"
#include "game/gameDisplay/lockScreens/SimpleLockView.h"
#include "game/gameDisplay/roulettePanel/rouletteGameView/RouletteGameView.h"
#include "game/saveSystem/Data.h"
#include "game/utils/ShowAnimator.h"
#include "game/utils/SoundPlayerSingleton.h"

namespace tallyhaven {

namespace {
constexpr std::uint32_t BODY_COLOR = 0xF1F1F1;
constexpr double VIEW_TOP = 3;
}  // namespace

RoulettePanel::RoulettePanel(double gameWidth, ShowAnimator& animator, MoneyCounter& moneyCounter,
                             StarsCounter& stars, engine::Random& random, engine::Tweener& tweener,
                             const engine::Clock& clock, engine::TimerScheduler& timers)
    : showAnimator(animator), starsCounter(stars), rouletteGame(moneyCounter, random) {
    backdrop = std::make_shared<engine::Quad>(gameWidth, Main::GAME_HEIGHT, 0x000000);
    backdrop->setLayoutMark(LayoutMark::COVER);
    backdrop->setAlpha(LOCKED_BACKDROP_ALPHA);
    addChild(backdrop);

    layout = std::make_shared<engine::Sprite>();
    layout->setPosition((gameWidth - BODY_WIDTH) / 2, TOP);
    layout->setLayoutMark(LayoutMark::AREA);
    addChild(layout);
    header = std::make_shared<MiniGameHeader>("headerRoulette", "iconRoulette");
    layout->addChild(header);
    const double bodyTop = header->height();
    auto body = std::make_shared<engine::Quad>(BODY_WIDTH, BODY_HEIGHT, BODY_COLOR);
    body->setY(bodyTop);
    layout->addChild(body);

    gameView = std::make_shared<RouletteGameView>(rouletteGame, tweener, clock, timers);
    gameView->setPosition((BODY_WIDTH - RouletteGameView::WIDTH) / 2, bodyTop + VIEW_TOP);
    layout->addChild(gameView);

    lockView = std::make_shared<SimpleLockView>(BODY_WIDTH, BODY_HEIGHT, rouletteUnlockStarCost, LOCK_ALPHA);
    lockView->setY(bodyTop);
    layout->addChild(lockView);
    lockSub =
        lockView->addEventListener(engine::TouchEvent::TOUCH, [this](engine::Event& e) { onLockTouch(e); });

    updateLang();
}

RoulettePanel::~RoulettePanel() = default;

bool RoulettePanel::hasNewAvailables() {
    return lockView && starsCounter.getStarsInfo() >= rouletteUnlockStarCost;
}

void RoulettePanel::show() {
    setVisible(true);
    showAnimator.showDisplayObject(layout);
}

void RoulettePanel::hide() {
    setVisible(false);
}

void RoulettePanel::updateLang() {
    header->setTitle(AppStrings::roulette.toString());
    gameView->updateLang();
    if (lockView) lockView->updateLang();
}

void RoulettePanel::onLockTouch(engine::Event& e) {
    if (!static_cast<engine::TouchEvent&>(e).getTouch(lockView.get(), engine::TouchPhase::ENDED)) return;
    if (!starsCounter.getStars(rouletteUnlockStarCost)) return;
    rouletteGame.unlock();
    removeLock();
    SoundPlayerSingleton::playSound(SoundPlayerNames::SOUND_CASH_REGISTER);
}

void RoulettePanel::removeLock() {
    lockSub.reset();
    if (lockView) lockView->removeFromParent();
    lockView.reset();
    backdrop->setAlpha(BACKDROP_ALPHA);
}

std::unique_ptr<IData> RoulettePanel::getData() {
    auto data = std::make_unique<Data>(DATA_KEY);
    data->putArray(rouletteGame.getDataArrayKey(), rouletteGame.getDataArray());
    return data;
}

void RoulettePanel::setData(const IData* data) {
    if (!data) return;
    rouletteGame.setDataArray(data->getArray(rouletteGame.getDataArrayKey()));
    if (rouletteGame.isUnlock() && lockView) removeLock();
}

}  // namespace tallyhaven
