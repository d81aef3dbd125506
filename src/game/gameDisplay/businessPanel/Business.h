#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/Timer.h"
#include "game/appStringsSystem/AppString.h"
#include "game/gameDisplay/businessPanel/SpeedMultiplier.h"
#include "game/saveSystem/IObjectWithDataArray.h"

namespace engine {
class Image;
}

namespace tallyhaven {

class IResForBusiness;
class ManagerRes;
class MoneyCounter;
class PointsCounter;
class StarsCounter;

// One business of the catalogue: its progress line, profit, level, experience, upgrade points,
// managers and lock, and every rule of play about them. It announces each change as an event and
// re-tests on every change of money or stars whether its purchases have become affordable.
// Player actions come in through the on...Touch operations, which refuse silently what cannot be
// paid or is not allowed.
class Business : public engine::EventDispatcher, public IObjectWithDataArray {
  public:
    static inline const std::string ALL_CHANGED = "allChanged";
    static inline const std::string EXP_CHANGED = "expChanged";
    static inline const std::string PERCENT_CHANGED = "percentChanged";
    static inline const std::string FILL_SPEED_CHANGED = "fillSpeedChanged";
    static inline const std::string FILL_SPEED_PLUS_50_PERCENTS = "fillSpeedPlus50Percents";
    static inline const std::string PROFIT_CHANGED = "profitChanged";
    // The most a level or an upgrade-point count can be. Prices grow past every number money can
    // hold long before a level of ten thousand, so a larger count in a store was not played: it is
    // refused, and the counts the game grows stop here rather than wrap around.
    static constexpr int MAX_COUNT = 1'000'000;
    static inline const std::string LEVEL_CHANGED = "levelChanged";
    static inline const std::string UPGRADE = "upgrade";
    static inline const std::string UPGRADE_POINTS_CHANGED = "upgradePointsChanged";
    static inline const std::string UPGRADE_AVAILABLE_CHANGED = "upgradeAvailableChanged";
    static inline const std::string UNLOCK_AVAILABLE_CHANGED = "unlockAvailableChanged";
    static inline const std::string MANAGER_AVAILABLE_CHANGED = "managerAvailableChanged";
    static inline const std::string OFFLINE_MANAGER_AVAILABLE_CHANGED = "offlineManagerAvailableChanged";
    static inline const std::string UNLOCK = "unlock";
    static inline const std::string MANAGER_UNLOCK = "managerUnlock";
    static inline const std::string OFFLINE_MANAGER_UNLOCK = "offlineManagerUnlock";
    static inline const std::string OFFLINE_PROFIT_CHANGED = "offlineProfitChanged";
    static inline const std::string U_INCREASE_PROFIT_CHANGED = "uIncreaseProfitChange";
    static inline const std::string U_DECREASE_TIME_CHANGED = "uDecreaseTimeChange";
    static inline const std::string U_INCREASE_OFFLINE_PROFIT_CHANGED = "uIncreaseOfflineProfitChange";

    static inline const std::string DATA_ARRAY_KEY = "businessDataArray";
    static constexpr std::size_t DATA_ARRAY_LENGTH = 17;

    // `description` (a text of the string table, or none) and `res` may be null. The counters,
    // the clock and the scheduler must outlive the business. An unlock cost of 0 or less means
    // the business starts unlocked.
    Business(const AppString* description, int unicNumber, std::string unicName,
             std::shared_ptr<const IResForBusiness> res, MoneyCounter& moneyCounter,
             StarsCounter& starsCounter, double startProfit, double startUpgradeCost, double startFillSpeed,
             double unlockCost, int unlockStarCost, PointsCounter& pointsCounter, const engine::Clock& clock,
             engine::TimerScheduler& scheduler);

    // With a manager hired: the line starts filling by itself and the speed bar starts draining.
    void start();
    void stop();

    void onTouch();
    void onUpgradeTouch();
    // Buys the next `count` levels at once when the balance pays for all of them, one after the
    // other; otherwise nothing. Every level does what onUpgradeTouch does, so the figures end as
    // after `count` single purchases; the announcements come once for the lot.
    void onUpgradeTouch(int count);
    void onUnlockTouch();
    void onManagerUnlockTouch();
    void onOfflineManagerUnlockTouch();
    void onIncreaseProfitTouch();
    void onDecreaseTimeTouch();
    void onIncreaseOfflineProfitTouch();
    void onTutorialShown() { m_isNeedTutorial = false; }

    int getUnicNumber() const { return unicNumber; }
    const std::string& getUnicName() const { return unicName; }
    // In the current language; "" without a description.
    std::string getDescription() const;
    // Looks, from the resources; "", 0 and none without them.
    std::string getName() const;
    std::uint32_t getColor() const;
    std::uint32_t getSecondColor() const;
    std::uint32_t getThirdColor() const;
    std::shared_ptr<engine::Image> getBitmapIcon() const;
    const ManagerRes* getManagerRes() const;
    const ManagerRes* getOfflineManagerRes() const;
    SpeedMultiplier& getSpeedMultiplier() { return speedMultiplier; }
    const SpeedMultiplier& getSpeedMultiplier() const { return speedMultiplier; }

    int getLevel() const { return level; }
    double getProfit() const { return profit; }
    double getUpgradeCost() const { return upgradeCost; }
    double getFillPercent() const { return curPercent; }
    double getFillSpeed() const { return fillSpeed; }
    int getUpgradePoints() const { return upgradePoints; }
    double getUnlockCost() const { return unlockCost; }
    int getUnlockStarCost() const { return unlockStarCost; }
    double getManagerCost() const { return managerCost; }
    double getOfflineManagerCost() const { return offlineManagerCost; }
    double getOfflineProfitPercent() const { return offlineProfitPercent; }
    double getIncreaseProfitPercent() const { return increaseProfitPercent; }
    double getDecreaseTimePercent() const { return decreaseTimePercent; }
    double getIncreaseOfflineProfitPercent() const { return increaseOfflineProfitPercent; }
    double getCurrentExp() const { return curExp; }
    double getNeedExp() const { return needExp; }
    double getLastExpAdded() const { return lastExpAdded; }
    double getPercentForExp() const { return curExp / needExp * 100; }

    bool isUnlock() const { return m_isUnlocked; }
    bool isManagerUnlock() const { return m_isManagerUnlocked; }
    bool isOfflineManagerUnlock() const { return m_isOfflineManagerUnlocked; }
    bool isNeedTutorial() const { return m_isNeedTutorial; }

    // The price of the next `count` levels together (the next level's for a count below 1).
    double getUpgradeCost(int count) const;
    // How many of the next levels, up to `limit`, the balance pays for one after the other.
    int getAffordableUpgrades(int limit) const;
    // Affordable now, against the shown balance.
    bool isUpgradeAvailable() const;
    bool isUpgradeAvailable(int count) const { return count >= 1 && getAffordableUpgrades(count) == count; }
    bool isManagerAvailable() const;
    bool isOfflineManagerAvailable() const;
    bool isUnlockAvailable() const;
    // Whether an upgrade point can be spent, and whether that spend is offered at all.
    bool isIncreaseProfitAvailable() const { return upgradePoints >= 1; }
    bool isDecreaseTimeAvailable() const { return upgradePoints >= 1; }
    bool isIncreaseOfflineProfitAvailable() const { return upgradePoints >= 1; }
    bool isIncreaseProfitUnlock() const { return m_isManagerUnlocked; }
    bool isDecreaseTimeUnlock() const { return m_isManagerUnlocked; }
    bool isIncreaseOfflineProfitUnlock() const { return m_isOfflineManagerUnlocked; }

    // Seconds per full line with every multiplier.
    double getFillTimeInSec() const;
    // Money per second while a manager fills the line; 0 without one.
    double getAverageProfit() const;

    DataArray getDataArray() const override;
    void setDataArray(const DataArray* array) override;
    std::string getDataArrayKey() const override;

  private:
    void addExp(double amount);
    void buyLevel();
    // The prices of the next `count` levels, in the order they are paid.
    std::span<const double> upcomingPrices(int count) const;
    void addFill(double amount);
    void changeUpgradePoints(int delta);
    void setFillSpeed(double speed);
    void updateTimerDelay();
    void startManager();
    void onManagerTick();
    void checkAvailable();
    void checkUnlockAvailable();
    void flip(bool available, bool& prev, const std::string& event);

    const AppString* description;
    int unicNumber;
    std::string unicName;
    std::shared_ptr<const IResForBusiness> res;
    MoneyCounter& moneyCounter;
    StarsCounter& starsCounter;
    PointsCounter& pointsCounter;
    const engine::Clock& clock;
    double unlockCost;
    int unlockStarCost;
    double managerCost;
    double offlineManagerCost;

    bool m_isUnlocked = false;
    bool m_isManagerUnlocked = false;
    bool m_isOfflineManagerUnlocked = false;
    int level = 1;
    double profit;
    double upgradeCost;
    double curPercent = 0;
    double fillSpeed;
    int upgradePoints = 0;
    double curExp = 0;
    double needExp = 250;
    double expForClick = 2;
    double expForUpgrade = 15;
    double pointsForClick = 2;
    double pointsForUpgrade = 10;
    double increaseProfitPercent = 85;
    double decreaseTimePercent = 55;
    double increaseOfflineProfitPercent = 5;
    double offlineProfitPercent = 0;
    bool m_isNeedTutorial = true;
    double lastExpAdded = 0;
    double prevTime = 0;
    bool prevUnlockAvailable = false;
    bool prevUpgradeAvailable = false;
    bool prevManagerAvailable = false;
    bool prevOfflineManagerAvailable = false;

    // While a bulk purchase runs, the experience it brings is announced once at its end.
    bool quietExp = false;
    bool levelUpWhileQuiet = false;
    // The upcoming prices worked out from `upgradeCost` at `pricesFromCost` (a purchase or a load
    // changes it, which makes them stale); a bulk amount reads them on every change of money.
    mutable std::vector<double> prices;
    // totals[i] is the price of the next i + 1 levels together.
    mutable std::vector<double> totals;
    mutable double pricesFromCost = -1;
    mutable int pricesFromLevel = -1;
    SpeedMultiplier speedMultiplier;
    engine::Timer timer;
    engine::Subscription timerSub, moneySub, starsSub, multiplierSub, globalSpeedSub, globalProfitSub;
};

}  // namespace tallyhaven
