/*
 * Common frame of a mini-game panel: a dark backdrop, a centred body with a header, and an
 * optional lock bought with stars. Showing and hiding end in the onShown() and onHidden() hooks. A
 * finished tap on the lock goes through the star payment to onBought(), then to the lock's removal
 * and onLockRemoved(). A set lockView means the game is still locked.
 */
#include "game/gameDisplay/MiniGamePanel.h"

#include "engine/display/Quad.h"
#include "engine/input/TouchEvent.h"
#include "game/gameDisplay/MiniGameHeader.h"
#include "game/gameDisplay/SoundPlayerNames.h"
#include "game/gameDisplay/StarsCounter.h"
#include "game/gameDisplay/lockScreens/SimpleLockView.h"
#include "game/utils/GameArea.h"
#include "game/utils/ShowAnimator.h"
#include "game/utils/SoundPlayerSingleton.h"

namespace tallyhaven {

MiniGamePanel::MiniGamePanel(double gameWidth, ShowAnimator& animator, StarsCounter& stars, const Look& look)
    : showAnimator(animator), starsCounter(stars), unlockCost(look.unlockCost) {
    backdrop = std::make_shared<engine::Quad>(gameWidth, GameArea::HEIGHT, 0x000000);
    backdrop->setLayoutMark(LayoutMark::COVER);
    backdrop->setAlpha(look.backdropAlpha);
    addChild(backdrop);

    layout = std::make_shared<engine::Sprite>();
    // A body 500 wide in a game 960 wide starts at x = 230.
    layout->setPosition((gameWidth - look.bodyWidth) / 2, look.top);
    layout->setLayoutMark(LayoutMark::AREA);
    addChild(layout);
    header = std::make_shared<MiniGameHeader>(look.headerPicture, look.iconPicture);
    layout->addChild(header);
}

MiniGamePanel::~MiniGamePanel() = default;

bool MiniGamePanel::hasNewAvailables() {
    // Without a lock this is false whatever the star count; having exactly the cost is enough.
    return lockView && starsCounter.getStarsInfo() >= unlockCost;
}

void MiniGamePanel::show() {
    setVisible(true);
    showAnimator.showDisplayObject(layout);
    onShown();
}

void MiniGamePanel::hide() {
    setVisible(false);
    onHidden();
}

void MiniGamePanel::addLock(std::shared_ptr<SimpleLockView> lock, engine::Sprite& parent) {
    lockView = std::move(lock);
    parent.addChild(lockView);
    lockSub = lockView->addEventListener(engine::TouchEvent::TOUCH, [this](engine::Event& e) {
        onLockTouch(static_cast<const engine::TouchEvent&>(e));
    });
    // The cover says when a tap would buy the game.
    lockStarsSub = starsCounter.addEventListener(StarsCounter::STARS_CHANGED, [this] {
        if (lockView) lockView->setAffordable(hasNewAvailables());
    });
    // The listener above hears only later changes, so the cover's first state is set here.
    lockView->setAffordable(hasNewAvailables());
}

bool MiniGamePanel::isBuyTouch(const engine::TouchEvent& event) {
    return event.getTouch(lockView.get(), engine::TouchPhase::ENDED) != nullptr;
}

void MiniGamePanel::onLockTouch(const engine::TouchEvent& event) {
    if (!isBuyTouch(event)) return;
    // A refused payment ends here, with the lock and its listeners untouched.
    if (!starsCounter.getStars(unlockCost)) return;
    // The hook runs while lockView is still set; onLockRemoved() is the one that runs after it is
    // gone.
    onBought();
    removeLock();
    SoundPlayerSingleton::playSound(SoundPlayerNames::SOUND_CASH_REGISTER);
}

// Works without a lock too, and onLockRemoved() is called even then, so overrides must accept
// that.
void MiniGamePanel::removeLock() {
    lockSub.reset();
    lockStarsSub.reset();
    if (lockView) lockView->removeFromParent();
    lockView.reset();
    onLockRemoved();
}

}  // namespace tallyhaven
