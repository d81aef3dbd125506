#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Subscription.h"
#include "engine/core/Timer.h"
#include "engine/display/Sprite.h"
#include "game/updateLangSystem/IObjectWithSeveralLangs.h"

namespace engine {
class Image;
class Stage;
class TextField;
class Texture;
class Tweener;
}  // namespace engine

namespace tallyhaven {

class Business;
class BusinessesPanel;
class MoneyCounter;
class SaveAnim;
class Saver;
class Settings;
class StarsCounter;

// The bar across the top of the game screen: the balance, the income per second of all
// businesses and the stars, with the settings and save buttons. It also owns the game's saving:
// every 60 seconds and at every press of the save button the whole game is written, and the save
// effect confirms it.
class TopPanelView : public engine::Sprite, public IObjectWithSeveralLangs {
  public:
    static constexpr double HEIGHT = 47;
    // The bar's green gradient and the soft shadow it casts; the bottom bar wears the same.
    static constexpr std::uint32_t TOP_GREEN = 0x63C13A;
    static constexpr std::uint32_t BOTTOM_GREEN = 0x2F8E1E;
    static constexpr double SHADOW_HEIGHT = 6;
    static constexpr double SHADOW_ALPHA = 0.35;
    static constexpr double AUTOSAVE_MS = 60'000;
    // The balance is set again on every 5th frame.
    static constexpr int BALANCE_FRAMES = 5;
    static constexpr double STARS_RIGHT = 13;
    static constexpr double STAR_GAP = 2;
    static constexpr std::uint32_t INCOME_COLOR = 0xFFC72B;
    static constexpr std::uint32_t BURST_COLOR = 0xFFEB20;
    static constexpr double BURST_RADIUS = 20;
    static constexpr double BURST_SCALE = 40;
    static constexpr double BURST_TIME = 0.5;
    // The share of the burst's radius drawn at full strength; beyond it the glow fades out.
    static constexpr double BURST_SOLID = 0.45;
    static inline const std::string INCOME_UNIT = " / sec";

    // Everything given must outlive the panel: the main layer's tweener, its stage (for the frame
    // beat) and its timers (for the autosave).
    TopPanelView(engine::Tweener& tweener, engine::Stage& stage, engine::TimerScheduler& timers, Saver& saver,
                 MoneyCounter& moneyCounter, StarsCounter& starsCounter, double gameWidth, Settings& settings,
                 BusinessesPanel& businessesPanel);
    ~TopPanelView() override;

    // Once, when play begins: the stars, their bursts and the autosave start.
    void start();
    void updateLang() override;

    double getAverageProfit() const { return averageProfit; }
    const std::shared_ptr<engine::TextField>& getMoneyText() const { return tfMoneyNum; }
    const std::shared_ptr<engine::TextField>& getIncomeText() const { return tfAverageProfitNum; }
    const std::shared_ptr<engine::TextField>& getStarsText() const { return tfStarsNum; }
    const std::shared_ptr<engine::Image>& getStar() const { return star; }
    const std::shared_ptr<engine::Image>& getSettingsButton() const { return bSettings; }
    const std::shared_ptr<engine::Image>& getSaveButton() const { return bSave; }
    const std::shared_ptr<SaveAnim>& getSaveAnim() const { return saveAnim; }
    // The bursts still playing behind the stars.
    int numBursts() const { return bursts->numChildren(); }
    const engine::Timer& getTimer() const { return timer; }

  private:
    void buildBackground();
    void onFrame();
    void updateAverageProfit();
    void onStarsChanged();
    void placeStars();
    void playBurst();
    static std::shared_ptr<engine::Texture> makeBurstTexture();
    void save();
    void onSaveTouch();
    void onSettingsTouch();

    engine::Tweener& tweener;
    Saver& saver;
    MoneyCounter& moneyCounter;
    StarsCounter& starsCounter;
    double gameWidth;
    Settings& settings;
    std::vector<Business*> aBusinesses;

    int counter = 0;
    int prevLength = -1;
    double averageProfit = 0;
    engine::Timer timer;

    std::shared_ptr<engine::Image> background;
    std::shared_ptr<engine::Image> bSettings;
    std::shared_ptr<engine::Image> bSave;
    std::shared_ptr<SaveAnim> saveAnim;
    std::shared_ptr<engine::TextField> tfMoneyNum;
    std::shared_ptr<engine::TextField> tfAverageProfitNum;
    std::shared_ptr<engine::TextField> tfStarsNum;
    std::shared_ptr<engine::Image> star;
    std::shared_ptr<engine::Sprite> bursts;
    std::shared_ptr<engine::Texture> burstTexture;

    engine::Subscription frameSub, timerSub, starsSub, saveSub, settingsSub;
    std::vector<engine::Subscription> businessSubs;
};

}  // namespace tallyhaven
