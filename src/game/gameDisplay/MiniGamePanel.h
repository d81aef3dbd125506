#pragma once
#include <memory>
#include <string>

#include "engine/core/Subscription.h"
#include "engine/display/Sprite.h"
#include "game/gameDisplay/bottomPanel/IPanelForBottomPanel.h"

namespace engine {
class Quad;
class TouchEvent;
}  // namespace engine

namespace tallyhaven {

class MiniGameHeader;
class ShowAnimator;
class SimpleLockView;
class StarsCounter;

// What the two mini-game panels share: a darkened backdrop over the business list, the body's
// layout with its title bar, and the lock overlay that sells the game for stars until it is
// bought. What lies in the body, and what buying it sets, is each game's own.
class MiniGamePanel : public engine::Sprite, public IPanelForBottomPanel {
  public:
    struct Look {
        double bodyWidth;
        // Where the body's top edge is on the screen.
        double top;
        double backdropAlpha;
        std::string headerPicture;
        std::string iconPicture;
        int unlockCost;
    };

    ~MiniGamePanel() override;

    // The lock is new when the stars to buy the game are there.
    bool hasNewAvailables() override;
    void show() override;
    void hide() override;

    // The overlay while the game is locked, null once it is bought.
    const std::shared_ptr<SimpleLockView>& getLockView() const { return lockView; }
    const std::shared_ptr<engine::Quad>& getBackdrop() const { return backdrop; }
    const std::shared_ptr<engine::Sprite>& getLayout() const { return layout; }
    const std::shared_ptr<MiniGameHeader>& getHeader() const { return header; }

  protected:
    // The animator and the stars must outlive the panel.
    MiniGamePanel(double gameWidth, ShowAnimator& showAnimator, StarsCounter& starsCounter, const Look& look);

    // Puts the lock on `parent`, over the game's body, and sells the game on its taps.
    void addLock(std::shared_ptr<SimpleLockView> lock, engine::Sprite& parent);
    // Takes the overlay away for good.
    void removeLock();

    // Whether this touch of the lock buys the game.
    virtual bool isBuyTouch(const engine::TouchEvent& event);
    // The stars are paid, before the lock goes.
    virtual void onBought() {}
    virtual void onLockRemoved() {}
    virtual void onShown() {}
    virtual void onHidden() {}

  private:
    void onLockTouch(const engine::TouchEvent& event);

    ShowAnimator& showAnimator;
    StarsCounter& starsCounter;
    int unlockCost;
    std::shared_ptr<engine::Quad> backdrop;
    std::shared_ptr<engine::Sprite> layout;
    std::shared_ptr<MiniGameHeader> header;
    std::shared_ptr<SimpleLockView> lockView;
    engine::Subscription lockSub;
    engine::Subscription lockStarsSub;
};

}  // namespace tallyhaven
