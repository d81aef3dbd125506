#pragma once
#include <memory>
#include <vector>

#include "engine/core/Subscription.h"
#include "engine/display/Sprite.h"
#include "game/updateLangSystem/IObjectWithSeveralLangs.h"

namespace engine {
class Clock;
class Event;
class Quad;
class TextField;
class TimerScheduler;
class Tweener;
}  // namespace engine

namespace tallyhaven {

class FlashAnimRepeated;
class PercentButtons;
class Roulette;
class RouletteGame;
class TextButton;
class VariantsPanel;

// The roulette's play area, 200 units wide: title and description (switchable to the payout
// table), bid and prize, the reels, the variants board, the bid buttons, "Play" and "Update
// variants". It passes the player's actions to the rules and animates what the rules announce;
// the controls are locked exactly while the rules would ignore them.
class RouletteGameView : public engine::Sprite, public IObjectWithSeveralLangs {
  public:
    static constexpr double WIDTH = 200;
    static constexpr std::uint32_t PLAY_COLOR = 0x32A719;
    static constexpr std::uint32_t PLAY_LOCK_COLOR = 0x494949;
    static constexpr std::uint32_t UPDATE_COLOR = 0x731DB0;
    static constexpr std::uint32_t UPDATE_LOCK_COLOR = 0x676767;
    static constexpr double SWITCH_TIME = 0.2;
    static constexpr double SWITCH_SHIFT = 35;

    // Everything given must outlive the view.
    RouletteGameView(RouletteGame& game, engine::Tweener& tweener, const engine::Clock& clock,
                     engine::TimerScheduler& timers);
    ~RouletteGameView() override;

    void updateLang() override;

    // The layout of a zoomed small screen, where the panel is wide and low: the reels and the
    // variants on the left, the texts and every button on the right, the buttons a thumb's height;
    // the title bar above already names the game, so the view's own title goes and the switch
    // moves onto that bar (placeSwitchOn). Taken once, for the rest of the run.
    static constexpr double WIDE_WIDTH = 480;
    static constexpr double WIDE_HEIGHT = 168;
    void useWideLayout();
    bool isWide() const { return wide; }
    // In the wide layout: the switch button on `bar`, its right edge at `right`, its middle at
    // `middleY` (the bar's units).
    void placeSwitchOn(engine::Sprite& bar, double right, double middleY);

    bool isDescriptionShown() const { return descriptionShown; }
    Roulette& getRoulette() const { return *roulette; }
    VariantsPanel& getVariantsPanel() const { return *variantsPanel; }
    PercentButtons& getPercentButtons() const { return *percentButtons; }
    const std::shared_ptr<TextButton>& getPlayButton() const { return bPlay; }
    const std::shared_ptr<TextButton>& getUpdateButton() const { return bUpdate; }
    const std::shared_ptr<engine::Sprite>& getSwitchButton() const { return bSwitch; }
    const std::shared_ptr<engine::TextField>& getSwitchCaption() const { return tfSwitch; }
    // The pulse over the switch button after the purchase; null when there is none.
    const std::shared_ptr<FlashAnimRepeated>& getSwitchFlash() const { return switchFlash; }
    const std::shared_ptr<engine::TextField>& getDescription() const { return tfDescription; }
    // The payout table: the first cell of each of its lines in a left column, the second (after a
    // run of blanks) in a right one, so it reads as a table at any width of the font.
    const std::shared_ptr<engine::Sprite>& getCombinations() const { return combinations; }
    const std::shared_ptr<engine::TextField>& getBid() const { return tfBid; }
    const std::shared_ptr<engine::TextField>& getPrize() const { return tfPrize; }

  private:
    void buildTop();
    void buildMoney();
    void buildButtons();
    void placeSwitch();
    void setCombinationsText(const std::string& table);
    void placeButtons();
    void placeMoney();
    void showAmount(engine::TextField& amount, const engine::TextField& caption, const std::string& text);
    void onSwitchTouch(engine::Event& e);
    void onStartPlay();
    void onFinishPlay();
    void onUnlock();
    void onPercent();
    void onPlay();
    void onUpdate();

    RouletteGame& game;
    engine::Tweener& tweener;
    engine::TimerScheduler& timers;
    bool descriptionShown = true;
    bool wide = false;
    // Where the columns of texts lie: the whole view, or its right part when wide.
    double textsX, textsWidth;
    double moneyY, moneyHalf;
    double switchRight = 0, switchMiddle = 0;
    std::shared_ptr<engine::TextField> tfTitle;
    std::shared_ptr<engine::Sprite> bSwitch;
    std::shared_ptr<engine::Quad> switchBack;
    std::shared_ptr<engine::TextField> tfSwitch;
    std::shared_ptr<FlashAnimRepeated> switchFlash;
    std::shared_ptr<engine::Sprite> infoArea;
    std::shared_ptr<engine::TextField> tfDescription;
    std::shared_ptr<engine::Sprite> combinations;
    std::shared_ptr<engine::TextField> tfCombinationsLeft, tfCombinationsRight;
    std::shared_ptr<engine::TextField> tfBidCaption, tfBid, tfPrizeCaption, tfPrize;
    std::shared_ptr<Roulette> roulette;
    std::shared_ptr<VariantsPanel> variantsPanel;
    std::shared_ptr<PercentButtons> percentButtons;
    std::shared_ptr<TextButton> bPlay, bUpdate;
    std::vector<engine::Subscription> subs;
};

}  // namespace tallyhaven
