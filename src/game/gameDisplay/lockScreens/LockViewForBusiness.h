#pragma once
#include <cstdint>
#include <memory>

#include "engine/core/Subscription.h"
#include "engine/display/Sprite.h"
#include "game/updateLangSystem/IObjectWithSeveralLangs.h"

namespace engine {
class Image;
class TextField;
class Timer;
class TimerScheduler;
}  // namespace engine

namespace tallyhaven {

// The cover of a locked business row: "Unlock new business", the money price and the star price.
// While the player can afford both, the money price blinks white and grey, half a second each.
// It has no button: the row takes the touches on the whole view. On the last business the star is
// a golden dollar, which is also the hidden target of a task and is published through
// MissionsSingleton.
class LockViewForBusiness : public engine::Sprite, public IObjectWithSeveralLangs {
  public:
    static constexpr double BLINK_MS = 500;
    static constexpr std::uint32_t PRICE_COLOR = 0xBBBBBB;
    static constexpr std::uint32_t PRICE_LIT_COLOR = 0xFFFFFF;
    // As light as the price at rest: the title must read on the dark striped picture.
    static constexpr std::uint32_t TITLE_COLOR = 0xBBBBBB;
    static constexpr double TITLE_SIZE = 12;
    static constexpr double PRICE_SIZE = 20;
    // The star and the golden dollar are drawn smaller here than elsewhere (20 units, not 24).
    static constexpr double STAR_DRAW_SCALE = 0.351875 / 0.421875;

    // The game's timers must outlive the view. The view starts as not affordable.
    LockViewForBusiness(engine::TimerScheduler& timers, bool isLastBusiness, double width, double height,
                        double unlockCost, int unlockStarCost = 25);
    ~LockViewForBusiness() override;

    // Starts blinking (a second call changes nothing).
    void setAvailable();
    // Stops blinking and shows the price grey again at once.
    void setUnavailable();
    // Ends the blinking for good; the row calls it just before dropping the view.
    void onDestroy();
    void updateLang() override;

    bool isBlinking() const;
    const std::shared_ptr<engine::TextField>& getTitle() const { return tfTitle; }
    const std::shared_ptr<engine::TextField>& getUnlockCost() const { return tfUnlockCost; }
    const std::shared_ptr<engine::TextField>& getStarCost() const { return tfStarCost; }
    // The star, or the golden dollar on the last business.
    const std::shared_ptr<engine::Image>& getStarPicture() const { return starPicture; }

  private:
    void onTimer();

    std::shared_ptr<engine::TextField> tfTitle;
    std::shared_ptr<engine::TextField> tfUnlockCost;
    std::shared_ptr<engine::TextField> tfStarCost;
    std::shared_ptr<engine::Image> starPicture;
    std::unique_ptr<engine::Timer> timer;
    engine::Subscription timerSub;
    // Kept to write the price again in another notation.
    double unlockCost;
    double viewWidth;
};

}  // namespace tallyhaven
