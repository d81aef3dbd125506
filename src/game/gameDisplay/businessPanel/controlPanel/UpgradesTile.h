#pragma once
#include <array>
#include <memory>

#include "engine/core/Subscription.h"
#include "engine/core/Timer.h"
#include "game/gameDisplay/businessPanel/controlPanel/Tile.h"

namespace engine {
class Quad;
class TextField;
}  // namespace engine

namespace tallyhaven {

class UpgradesTileItem;

// Where upgrade points are spent: the business's experience, its points (blinking while there are
// any to spend) and the improvement cards its managers have opened, placed from the left in a
// fixed order. "No upgrades." stands in for the cards while there are none.
class UpgradesTile : public Tile {
  public:
    static constexpr double ITEM_GAP = 4;
    static constexpr double SEPARATOR_WITH_ITEMS = 147.5;
    static constexpr double SEPARATOR_GAP = 13;
    static constexpr double XP_BAR_WIDTH = 36;
    static constexpr double XP_BAR_HEIGHT = 6;
    static constexpr double BLINK_MS = 400;
    static constexpr std::uint32_t POINTS_COLOR = 0x008CEB;

    // The scheduler runs the blinking of the points line; it must outlive the tile.
    UpgradesTile(double width, engine::TimerScheduler& timers);
    ~UpgradesTile() override;

    bool isNeed() const override { return business != nullptr; }
    // To the bottom of the separator.
    double getHeight() const override;
    void setBusiness(Business& business) override;
    void onShow() override;
    void onHide() override;
    void updateLang() override;

    const std::array<std::shared_ptr<UpgradesTileItem>, 3>& getUpgradeItems() const { return aUpgradeItems; }
    const std::shared_ptr<engine::TextField>& getUpgradePointsField() const { return tfUpgradePoints; }
    const std::shared_ptr<engine::TextField>& getNoUpgradesField() const { return tfNoUpgrades; }
    const engine::Timer& getBlinkTimer() const { return timer; }
    double getSeparatorY() const;

  private:
    void placeItems();
    void setUpgradePoints();
    void setExperience();

    std::shared_ptr<engine::Quad> xpBar;
    std::shared_ptr<engine::TextField> tfXp;
    std::shared_ptr<engine::TextField> tfTitle;
    std::shared_ptr<engine::TextField> tfUpgradePoints;
    std::shared_ptr<engine::TextField> tfNoUpgrades;
    std::shared_ptr<engine::Quad> separator;
    std::array<std::shared_ptr<UpgradesTileItem>, 3> aUpgradeItems;
    std::array<engine::Subscription, 3> itemSubs;
    engine::Timer timer;
    engine::Subscription timerSub;
    engine::Subscription pointsSub;
};

}  // namespace tallyhaven
