#pragma once
#include <memory>
#include <string>

#include "engine/core/Subscription.h"
#include "engine/display/Rect.h"
#include "engine/display/Sprite.h"
#include "game/updateLangSystem/IObjectWithSeveralLangs.h"

namespace engine {
class Event;
class Image;
class Quad;
class Runtime;
class TextField;
}  // namespace engine

namespace tallyhaven {

class Business;
class BusinessControlPanelView;
class MoneyCounter;
class PlayerOptions;
class CachedLayer;
class DialogTutorialWithCutRect;
class ExpTextPool;
class FlashAnim;
class LoadAnim;
class LockViewForBusiness;
class SpeedMultiplierLine;
class SpeedMultiplierX;
class SpeedUpAnim;
class UpgradeAnim;
class TextButton;
class TutorialMaster;

// One row of the main screen: it shows one business and turns touches on the row into that
// business's touch operations. It never changes game state itself and redraws only when the
// business announces a change. From left to right: the level column (level and experience bar),
// the icon (opens the control panel), the main area (the tap; name, load line, profit) and the
// upgrade area (price and button). A locked business shows only its lock view.
//
// What never changes between language changes (backgrounds, grooves, name, profit title, icon)
// is drawn once into one picture; the figures, the badge and a locked row's cover are pictures
// too, made again only after they change. Only the parts that move lie above them as they are.
class BusinessView : public engine::Sprite, public IObjectWithSeveralLangs {
  public:
    static constexpr double WIDTH = 304;
    static constexpr double HEIGHT = 56;
    // The four regions, left to right, each the row's full height.
    static constexpr double LEVEL_WIDTH = 23;
    static constexpr double ICON_X = 23;
    static constexpr double ICON_SIZE = 56;
    static constexpr double MAIN_X = 79;
    static constexpr double MAIN_WIDTH = 145;
    static constexpr double UPGRADE_X = 224;
    static constexpr double UPGRADE_WIDTH = 80;
    // The load line inside the main area, and the experience bar inside the level column.
    static constexpr double LINE_X = MAIN_X + 14;
    static constexpr double LINE_Y = 22;
    static constexpr double LINE_WIDTH = 117;
    static constexpr double LINE_HEIGHT = 10;
    static constexpr double EXP_X = 5.5;
    static constexpr double EXP_Y = 25;
    static constexpr double EXP_WIDTH = 12;
    static constexpr double EXP_HEIGHT = 23;
    static constexpr double BUTTON_WIDTH = 65;
    static constexpr double BUTTON_HEIGHT = 24;
    // A business that fills its line this fast shows moving stripes and income per second.
    static constexpr double FAST_FILL_TIME = 0.2;
    // The hold repeat's beat, in frames.
    static constexpr int HOLD_BEAT = 5;

    static constexpr std::uint32_t EXP_SLOT_COLOR = 0x484848;
    static constexpr std::uint32_t LINE_GROOVE_COLOR = 0x333333;
    static constexpr std::uint32_t BUTTON_LOCK_COLOR = 0x7A7A7A;
    static constexpr double BUTTON_PRESSED_BRIGHTNESS = 0.78;
    static constexpr double ICON_FLASH_ALPHA = 0.5;
    // The stripes of a fast business: a little taller than the line they replace.
    static constexpr double LOAD_ANIM_HEIGHT = 11;
    static constexpr double STICK_WIDTH = 6;

    // `businessControlPanel` and `tutorialMaster` may be null (only the first row gets the tutorial
    // master). The business, the panel, the master and the runtime must outlive the row.
    BusinessView(bool isLastBusiness, Business& business, BusinessControlPanelView* businessControlPanel,
                 TutorialMaster* tutorialMaster, engine::Runtime& runtime);
    ~BusinessView() override;

    // Once, when play starts: the speed views start and the first-play bubbles are queued.
    void start();
    // From now on the Upgrade button buys the player's buy amount: the price shown is that of as
    // many levels (of as many as the balance pays for, with Max), and the button is grey unless
    // the balance pays for them all. Without it (or at x1) the row buys one level a tap.
    // Both must outlive the row.
    void followBuyAmount(PlayerOptions& options, MoneyCounter& money);
    // The levels a tap buys now: the amount, or with Max what the balance pays for (0 for none).
    int levelsToBuy() const;
    void updateLang() override;

    Business& getBusiness() const { return business; }
    bool isLocked() const { return lockView != nullptr; }
    bool isFast() const { return m_isFast; }
    bool isHoldRepeatRunning() const { return frameSub.active(); }
    int getCounter() const { return counter; }

    // The parts, for the column and for tests that touch and read the real row.
    const std::shared_ptr<LockViewForBusiness>& getLockView() const { return lockView; }
    const std::shared_ptr<engine::Sprite>& getUnlockLayout() const { return unlockLayout; }
    const std::shared_ptr<engine::Quad>& getBackForMain() const { return backForMain; }
    const std::shared_ptr<engine::Sprite>& getIcon() const { return icon; }
    const std::shared_ptr<TextButton>& getUpgradeButton() const { return bUpgrade; }
    const std::shared_ptr<engine::TextField>& getLevelText() const { return tfLevel; }
    const std::shared_ptr<engine::TextField>& getNameText() const { return tfName; }
    const std::shared_ptr<engine::TextField>& getProfitText() const { return tfProfit; }
    const std::shared_ptr<engine::TextField>& getUpgradeCostText() const { return tfUpgradeCost; }
    const std::shared_ptr<engine::Quad>& getLoadLine() const { return loadLine; }
    const std::shared_ptr<engine::Quad>& getExpBar() const { return expBar; }
    const std::shared_ptr<engine::Quad>& getExpFlash() const { return expFlash; }
    const std::shared_ptr<CachedLayer>& getBadge() const { return badge; }
    const std::shared_ptr<engine::TextField>& getBadgeText() const { return tfBadge; }
    const std::shared_ptr<LoadAnim>& getLoadAnim() const { return loadAnim; }
    const std::shared_ptr<SpeedMultiplierX>& getSpeedX() const { return speedX; }
    const std::shared_ptr<UpgradeAnim>& getUpgradeAnim() const { return upgradeAnim; }
    const std::shared_ptr<SpeedUpAnim>& getSpeedUpAnim() const { return speedUpAnim; }
    const std::shared_ptr<FlashAnim>& getFlashAnim() const { return flashAnim; }
    const std::shared_ptr<DialogTutorialWithCutRect>& getFillLineDialogTutorial() const {
        return fillLineDialogTutorial;
    }
    const std::shared_ptr<DialogTutorialWithCutRect>& getUpgradeClickDialogTutorial() const {
        return upgradeClickDialogTutorial;
    }
    const std::shared_ptr<DialogTutorialWithCutRect>& getBusinessIconTutorial() const {
        return businessIconTutorial;
    }
    // The labels shared by every row, while any row exists.
    static std::shared_ptr<ExpTextPool> getExpTextPool() { return sharedPool.lock(); }

  private:
    void buildContent();
    void buildStaticLayer();
    void buildLockView();
    void removeLockView();
    void subscribe();

    void onMainTouch(engine::Event& e);
    void onIconTouch(engine::Event& e);
    void onLockTouch(engine::Event& e);
    void onUpgradeButtonTouch(engine::Event& e);
    void startHoldRepeat();
    void stopHoldRepeat();
    void onHoldFrame();
    void upgradeOnce();
    bool canUpgradeNow() const;
    void onBuyAmountChanged();
    void onMoneyForBulk();

    void onUnlock();
    void onExpChanged();
    void showFlyingExp();
    void onFillSpeedChanged();
    void turnFast();

    void redrawLevel();
    void redrawUpgradeCost();
    void redrawLoadLine();
    void redrawExpBar();
    void redrawUpgradeButton();
    void redrawProfit();
    void redrawBadge();
    void redrawAll();

    void queueTutorials();
    void onTutorialUpgradeAvailable();
    void onTutorialUpgrade();
    // A point and a part of the row, given in the row's own space, where the tutorial overlay
    // draws them.
    engine::Point overlayPoint(engine::Point local) const;
    engine::Rect overlayRect(const engine::Rect& local) const;

    // True when the text was new.
    static bool setTextIfChanged(engine::TextField& field, const std::string& text);
    // A figure on one line, shrunk to fit `width` when it is long.
    static void setFigure(engine::TextField& field, const std::string& text, double width);
    // The profit keeps to what its title leaves of the bottom line.
    void setProfit(const std::string& text);
    void fitName();

    bool isLastBusiness;
    Business& business;
    BusinessControlPanelView* businessControlPanel;
    TutorialMaster* tutorialMaster;
    engine::Runtime& runtime;

    std::shared_ptr<LockViewForBusiness> lockView;
    std::shared_ptr<engine::Sprite> unlockLayout;
    std::shared_ptr<CachedLayer> lockHolder;
    std::shared_ptr<CachedLayer> staticLayer;
    std::shared_ptr<engine::Quad> backForMain;
    std::shared_ptr<engine::Quad> lineGroove;
    std::shared_ptr<engine::Sprite> icon;
    std::shared_ptr<engine::TextField> tfName;
    std::shared_ptr<engine::TextField> tfProfitTitle;
    std::shared_ptr<CachedLayer> figuresLayer;
    std::shared_ptr<engine::TextField> tfLevel;
    std::shared_ptr<engine::Quad> expBar;
    std::shared_ptr<engine::Quad> expFlash;
    std::shared_ptr<engine::Quad> loadLine;
    std::shared_ptr<engine::TextField> tfProfit;
    std::shared_ptr<engine::TextField> tfUpgradeCost;
    std::shared_ptr<TextButton> bUpgrade;
    std::shared_ptr<CachedLayer> badge;
    std::shared_ptr<engine::TextField> tfBadge;
    std::shared_ptr<LoadAnim> loadAnim;
    std::shared_ptr<SpeedMultiplierLine> speedLine;
    std::shared_ptr<SpeedMultiplierX> speedX;
    std::shared_ptr<UpgradeAnim> upgradeAnim;
    std::shared_ptr<SpeedUpAnim> speedUpAnim;
    std::shared_ptr<FlashAnim> flashAnim;

    std::shared_ptr<DialogTutorialWithCutRect> fillLineDialogTutorial;
    std::shared_ptr<DialogTutorialWithCutRect> upgradeClickDialogTutorial;
    std::shared_ptr<DialogTutorialWithCutRect> businessIconTutorial;

    std::shared_ptr<ExpTextPool> pool;
    static inline std::weak_ptr<ExpTextPool> sharedPool;

    PlayerOptions* playerOptions = nullptr;
    MoneyCounter* moneyCounter = nullptr;
    int buyAmount = 1;
    // With Max, the count the price and label show; they are written again only when it changes.
    int shownMaxCount = -1;

    double startTouchY = 0;
    double curTouchY = 0;
    int counter = 0;
    bool m_isFast = false;

    engine::Subscription mainTouchSub, iconTouchSub, upgradeTouchSub, lockTouchSub, frameSub;
    engine::Subscription percentSub, levelSub, expSub, upgradeAvailableSub, unlockSub, upgradeSub,
        allChangedSub, fillSpeedSub, fillSpeedPlusSub, profitSub, upgradePointsSub, unlockAvailableSub;
    engine::Subscription tutorialUpgradeAvailableSub, tutorialUpgradeSub;
    engine::Subscription buyAmountSub, bulkMoneySub;
};

}  // namespace tallyhaven
