#include "game/gameDisplay/businessPanel/Business.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "game/gameDisplay/Modificators.h"
#include "game/gameDisplay/MoneyCounter.h"
#include "game/gameDisplay/PointsCounter.h"
#include "game/gameDisplay/SoundPlayerNames.h"
#include "game/gameDisplay/StarsCounter.h"
#include "game/gameDisplay/businessPanel/resForBusinesses/IResForBusiness.h"
#include "game/utils/SoundPlayerSingleton.h"

namespace tallyhaven {

namespace {

// Lines that fill in a few seconds tick often enough to look smooth; slower lines tick about
// 300 times per line, which is just as smooth for the eye and far cheaper.
constexpr double FAST_TICK_MS = 20;
constexpr double FAST_LINE_SEC = 6;

Modificators& mods() {
    return Modificators::getInstance();
}

std::optional<bool> flagAt(const DataArray& a, std::size_t i) {
    if (const bool* flag = std::get_if<bool>(&a[i])) return *flag;
    return std::nullopt;
}

// A finite number of at least `min`, or none.
std::optional<double> numberAt(const DataArray& a, std::size_t i, double min = 0) {
    const double* number = std::get_if<double>(&a[i]);
    if (!number || !std::isfinite(*number) || *number < min) return std::nullopt;
    return *number;
}

std::optional<int> countAt(const DataArray& a, std::size_t i, int min) {
    auto number = numberAt(a, i, min);
    if (!number || *number > Business::MAX_COUNT) return std::nullopt;
    return static_cast<int>(std::trunc(*number));
}

}  // namespace

Business::Business(const AppString* description, int unicNumber, std::string unicName,
                   std::shared_ptr<const IResForBusiness> res, MoneyCounter& moneyCounter,
                   StarsCounter& starsCounter, double startProfit, double startUpgradeCost,
                   double startFillSpeed, double unlockCost, int unlockStarCost, PointsCounter& pointsCounter,
                   const engine::Clock& clock, engine::TimerScheduler& scheduler)
    : description(description),
      unicNumber(unicNumber),
      unicName(std::move(unicName)),
      res(std::move(res)),
      moneyCounter(moneyCounter),
      starsCounter(starsCounter),
      pointsCounter(pointsCounter),
      clock(clock),
      unlockCost(unlockCost),
      unlockStarCost(unlockStarCost),
      profit(startProfit),
      upgradeCost(startUpgradeCost),
      fillSpeed(startFillSpeed),
      speedMultiplier(scheduler),
      timer(scheduler, FAST_TICK_MS) {
    if (unlockCost <= 0) {
        m_isUnlocked = true;
        managerCost = 100;
    } else {
        managerCost = unlockCost * (1 + unicNumber * 6);
    }
    offlineManagerCost = managerCost * 5000;

    timerSub = timer.addEventListener(engine::Timer::TIMER, [this] { onManagerTick(); });
    moneySub = moneyCounter.addEventListener(MoneyCounter::MONEY_CHANGED, [this] { checkAvailable(); });
    starsSub = starsCounter.addEventListener(StarsCounter::STARS_CHANGED, [this] {
        if (!m_isUnlocked) checkUnlockAvailable();
    });
    multiplierSub = speedMultiplier.addEventListener(SpeedMultiplier::MULTIPLIER_CHANGED, [this] {
        if (!m_isManagerUnlocked) return;
        dispatchEventWith(FILL_SPEED_CHANGED);
        dispatchEventWith(PROFIT_CHANGED);
    });
    auto onGlobalChange = [this] {
        if (!m_isManagerUnlocked) return;
        dispatchEventWith(PROFIT_CHANGED);
        dispatchEventWith(FILL_SPEED_CHANGED);
    };
    globalSpeedSub = mods().addEventListener(Modificators::SPEED_MULTIPLIER_CHANGED, onGlobalChange);
    globalProfitSub = mods().addEventListener(Modificators::PROFIT_MULTIPLIER_CHANGED, onGlobalChange);
    updateTimerDelay();
}

// ---- lifecycle

void Business::start() {
    if (!m_isManagerUnlocked) return;
    startManager();
    speedMultiplier.start();
}

void Business::stop() {
    timer.stop();
}

void Business::startManager() {
    // A running manager keeps its last tick time, so a repeated start loses no fill.
    if (timer.running()) return;
    prevTime = clock.now();
    timer.start();
}

void Business::onManagerTick() {
    // One reading of the clock serves both as the end of this interval and the start of the next,
    // so the time spent paying and announcing is not lost from the line. A clock set back fills
    // nothing rather than emptying the line.
    const double now = clock.now();
    const double elapsed = std::max(0.0, now - prevTime);
    prevTime = now;
    addFill(elapsed * fillSpeed * speedMultiplier.getMultiplier() * mods().getSpeedMultiplier() / 1000);
}

void Business::updateTimerDelay() {
    const double fillTime = getFillTimeInSec();
    const double delay = fillTime <= FAST_LINE_SEC ? FAST_TICK_MS : fillTime * 10 / 3;
    if (delay > 0) timer.setDelay(delay);
}

// ---- rules of play

void Business::addExp(double amount) {
    curExp += amount;
    lastExpAdded = amount;
    if (curExp >= needExp) {
        curExp -= needExp;
        starsCounter.addStars(1);
        setFillSpeed(fillSpeed * 1.1);
        needExp = std::floor(needExp * 1.05 + 0.5);
        changeUpgradePoints(1);
        if (quietExp)
            levelUpWhileQuiet = true;
        else
            dispatchEventWith(FILL_SPEED_PLUS_50_PERCENTS);
    }
    if (!quietExp) dispatchEventWith(EXP_CHANGED);
}

void Business::addFill(double amount) {
    curPercent += amount;
    if (curPercent >= 100) {
        const double fullLines = std::floor(curPercent / 100);
        // The line is empty before the money is announced, so listeners never see it overfull.
        curPercent = 0;
        moneyCounter.addMoney(profit * fullLines);
    }
    dispatchEventWith(PERCENT_CHANGED);
}

void Business::changeUpgradePoints(int delta) {
    const long long next = static_cast<long long>(upgradePoints) + delta;
    if (next >= 0) {
        upgradePoints = static_cast<int>(std::min<long long>(next, MAX_COUNT));
        dispatchEventWith(UPGRADE_POINTS_CHANGED);
    }
    dispatchEventWith(U_INCREASE_PROFIT_CHANGED);
    dispatchEventWith(U_DECREASE_TIME_CHANGED);
    dispatchEventWith(U_INCREASE_OFFLINE_PROFIT_CHANGED);
}

void Business::setFillSpeed(double speed) {
    fillSpeed = speed;
    updateTimerDelay();
    dispatchEventWith(FILL_SPEED_CHANGED);
}

void Business::onTouch() {
    addExp(expForClick * mods().getClickMultiplier());
    // Half a second's worth of fill; the global speed boost does not enter a tap.
    addFill(fillSpeed * 0.5 * speedMultiplier.getMultiplier() * mods().getClickMultiplier());
    if (m_isManagerUnlocked) speedMultiplier.onClick();
    pointsCounter.addPoints(static_cast<int>(pointsForClick));
}

namespace {

// The price factor of the level bought from `level`, and the profit factor of the level reached.
double priceFactor(int level) {
    const double l = level;
    return level < 25 ? 1.05 + (50 - 2 * l) / (50 + 2 * l) : 1.08 - std::min(l / 250, 1.0) * 0.025;
}

double profitFactor(int level) {
    const double n = level;
    return level < 25 ? 1.03 + (50 - 2 * n) / (50 + 2 * n) : 1.024 - std::min(n / 250, 1.0) * 0.015;
}

}  // namespace

void Business::onUpgradeTouch() {
    if (!moneyCounter.getMoney(upgradeCost)) return;
    buyLevel();
    pointsCounter.addPoints(static_cast<int>(pointsForUpgrade));
    dispatchEventWith(LEVEL_CHANGED);
    dispatchEventWith(UPGRADE);
    dispatchEventWith(PROFIT_CHANGED);
    checkAvailable();
}

void Business::onUpgradeTouch(int count) {
    if (count < 1) return;
    if (count == 1) {
        onUpgradeTouch();
        return;
    }
    if (!moneyCounter.getMoneyInTurn(upcomingPrices(count))) return;
    quietExp = true;
    levelUpWhileQuiet = false;
    for (int i = 0; i < count; ++i) buyLevel();
    quietExp = false;
    // One flying text and one level-up fanfare for the lot, however many levels it held.
    lastExpAdded = expForUpgrade * count;
    if (levelUpWhileQuiet) dispatchEventWith(FILL_SPEED_PLUS_50_PERCENTS);
    dispatchEventWith(EXP_CHANGED);
    // Points only add up and stop at the same ceiling, so one addition is the sum of the singles'.
    const long long points = static_cast<long long>(pointsForUpgrade) * count;
    pointsCounter.addPoints(static_cast<int>(std::min<long long>(points, std::numeric_limits<int>::max())));
    dispatchEventWith(LEVEL_CHANGED);
    dispatchEventWith(UPGRADE);
    dispatchEventWith(PROFIT_CHANGED);
    checkAvailable();
}

// One level, paid for already: price, level, profit, experience and the drain time at its levels.
void Business::buyLevel() {
    upgradeCost *= priceFactor(level);
    level = std::min(level + 1, MAX_COUNT);
    profit *= profitFactor(level);
    addExp(expForUpgrade);
    if (level == 50) speedMultiplier.changeDecreaseTime(50);
    if (level == 100) speedMultiplier.changeDecreaseTime(75);
    if (level == 250) speedMultiplier.changeDecreaseTime(100);
}

std::span<const double> Business::upcomingPrices(int count) const {
    if (pricesFromCost != upgradeCost || pricesFromLevel != level) {
        prices.clear();
        pricesFromCost = upgradeCost;
        pricesFromLevel = level;
    }
    // Worked out exactly as buyLevel changes the price, so each is the price its level will ask.
    if (prices.empty()) {
        prices.push_back(upgradeCost);
        totals.assign(1, upgradeCost);
    }
    while (static_cast<int>(prices.size()) < count) {
        const int at = std::min(level + static_cast<int>(prices.size()) - 1, MAX_COUNT);
        prices.push_back(prices.back() * priceFactor(at));
        totals.push_back(totals.back() + prices.back());
    }
    return std::span<const double>(prices).first(static_cast<std::size_t>(count));
}

double Business::getUpgradeCost(int count) const {
    if (count <= 1) return upgradeCost;
    const auto& next = upcomingPrices(count);
    double sum = 0;
    for (const double price : next) sum += price;
    return sum;
}

int Business::getAffordableUpgrades(int limit) const {
    if (limit < 1) return 0;
    // Prices climb, so the affordable levels are a run from the next one. The run is the one the
    // money counter pays in turn; the running totals of the prices find it at once wherever the
    // balance is clearly more than the first n prices and clearly less than n + 1, which is every
    // time but at the edge. The balance changes with every payment a manager brings, so a row at
    // Max asks this often, and walking a thousand prices each time would show in the frame.
    const double balance = moneyCounter.getExactMoney();
    int known = std::min(limit, 16);
    upcomingPrices(known);
    while (known < limit && totals[static_cast<std::size_t>(known) - 1] <= balance + 1 &&
           std::isfinite(totals[static_cast<std::size_t>(known) - 1])) {
        known = std::min(limit, known * 2);
        upcomingPrices(known);
    }
    const auto first = totals.begin();
    const auto end = first + known;
    const int n = static_cast<int>(std::upper_bound(first, end, balance) - first);
    // Each payment in turn rounds the balance by at most one unit of its last place and the shown
    // balance adds under one: outside this band the totals tell the same as the walk.
    const double slack = 1 + (n + 2) * 4 * std::numeric_limits<double>::epsilon() * std::max(balance, 1.0);
    const bool clearBelow = n == 0 ? prices[0] > balance + slack : true;
    const bool nClear = n == 0 || totals[static_cast<std::size_t>(n) - 1] <= balance - slack;
    const bool nextClear = n == known ? n == limit : totals[static_cast<std::size_t>(n)] > balance + slack;
    if (clearBelow && nClear && nextClear) return n;
    return static_cast<int>(moneyCounter.countPayableInTurn(upcomingPrices(std::min(limit, n + 2))));
}

void Business::onIncreaseProfitTouch() {
    if (upgradePoints <= 0) return;
    changeUpgradePoints(-1);
    profit *= 1 + increaseProfitPercent / 100;
    if (increaseProfitPercent > 30) {
        increaseProfitPercent = std::max(30.0, increaseProfitPercent - 2.5);
        dispatchEventWith(U_INCREASE_PROFIT_CHANGED);
    }
    dispatchEventWith(PROFIT_CHANGED);
    SoundPlayerSingleton::playSound(SoundPlayerNames::SOUND_CASH_REGISTER);
}

void Business::onDecreaseTimeTouch() {
    if (upgradePoints <= 0) return;
    changeUpgradePoints(-1);
    setFillSpeed(fillSpeed / ((100 - decreaseTimePercent) / 100));
    if (decreaseTimePercent > 25) {
        decreaseTimePercent = std::max(25.0, decreaseTimePercent - 2.5);
        dispatchEventWith(U_DECREASE_TIME_CHANGED);
    }
    SoundPlayerSingleton::playSound(SoundPlayerNames::SOUND_CASH_REGISTER);
}

void Business::onIncreaseOfflineProfitTouch() {
    if (upgradePoints <= 0 || offlineProfitPercent >= 50) return;
    changeUpgradePoints(-1);
    offlineProfitPercent = std::min(50.0, offlineProfitPercent + increaseOfflineProfitPercent);
    dispatchEventWith(U_INCREASE_OFFLINE_PROFIT_CHANGED);
    dispatchEventWith(OFFLINE_PROFIT_CHANGED);
    SoundPlayerSingleton::playSound(SoundPlayerNames::SOUND_CASH_REGISTER);
}

void Business::onUnlockTouch() {
    // Unlocking an open business again would take the price for nothing.
    if (m_isUnlocked || !isUnlockAvailable()) return;
    moneyCounter.getMoney(unlockCost);
    starsCounter.getStars(unlockStarCost);
    m_isUnlocked = true;
    dispatchEventWith(UNLOCK);
}

void Business::onManagerUnlockTouch() {
    if (m_isManagerUnlocked || !moneyCounter.getMoney(managerCost)) return;
    m_isManagerUnlocked = true;
    speedMultiplier.start();
    dispatchEventWith(MANAGER_UNLOCK);
    dispatchEventWith(U_INCREASE_PROFIT_CHANGED);
    dispatchEventWith(U_DECREASE_TIME_CHANGED);
    startManager();
    SoundPlayerSingleton::playSound(SoundPlayerNames::SOUND_CASH_REGISTER);
}

void Business::onOfflineManagerUnlockTouch() {
    if (m_isOfflineManagerUnlocked || !moneyCounter.getMoney(offlineManagerCost)) return;
    offlineProfitPercent = 5;
    m_isOfflineManagerUnlocked = true;
    dispatchEventWith(OFFLINE_MANAGER_UNLOCK);
    dispatchEventWith(U_INCREASE_OFFLINE_PROFIT_CHANGED);
}

// ---- affordability

bool Business::isUpgradeAvailable() const {
    return moneyCounter.getMoneyInfo() >= upgradeCost;
}
bool Business::isManagerAvailable() const {
    return moneyCounter.getMoneyInfo() >= managerCost;
}
bool Business::isOfflineManagerAvailable() const {
    return moneyCounter.getMoneyInfo() >= offlineManagerCost;
}
bool Business::isUnlockAvailable() const {
    return moneyCounter.getMoneyInfo() >= unlockCost && starsCounter.getStarsInfo() >= unlockStarCost;
}

void Business::flip(bool available, bool& prev, const std::string& event) {
    if (available == prev) return;
    prev = available;
    dispatchEventWith(event);
}

void Business::checkUnlockAvailable() {
    flip(isUnlockAvailable(), prevUnlockAvailable, UNLOCK_AVAILABLE_CHANGED);
}

void Business::checkAvailable() {
    if (!m_isUnlocked) {
        checkUnlockAvailable();
        return;
    }
    flip(isUpgradeAvailable(), prevUpgradeAvailable, UPGRADE_AVAILABLE_CHANGED);
    if (!m_isManagerUnlocked) flip(isManagerAvailable(), prevManagerAvailable, MANAGER_AVAILABLE_CHANGED);
    if (!m_isOfflineManagerUnlocked)
        flip(isOfflineManagerAvailable(), prevOfflineManagerAvailable, OFFLINE_MANAGER_AVAILABLE_CHANGED);
}

// ---- derived values and looks

double Business::getFillTimeInSec() const {
    return 100 / (fillSpeed * mods().getSpeedMultiplier() * speedMultiplier.getMultiplier());
}

double Business::getAverageProfit() const {
    if (!m_isManagerUnlocked) return 0;
    return profit * mods().getProfitMultiplier() / getFillTimeInSec();
}

std::string Business::getDescription() const {
    return description ? description->toString() : std::string();
}
std::string Business::getName() const {
    return res ? res->getName() : std::string();
}
std::uint32_t Business::getColor() const {
    return res ? res->getColor() : 0;
}
std::uint32_t Business::getSecondColor() const {
    return res ? res->getSecondColor() : 0;
}
std::uint32_t Business::getThirdColor() const {
    return res ? res->getThirdColor() : 0;
}
std::shared_ptr<engine::Image> Business::getBitmapIcon() const {
    return res ? res->getBitmapIcon() : nullptr;
}
const ManagerRes* Business::getManagerRes() const {
    return res ? &res->getManagerRes() : nullptr;
}
const ManagerRes* Business::getOfflineManagerRes() const {
    return res ? res->getOfflineManagerRes() : nullptr;
}

// ---- saving

DataArray Business::getDataArray() const {
    return {m_isUnlocked,
            m_isManagerUnlocked,
            static_cast<double>(level),
            profit,
            upgradeCost,
            curPercent,
            fillSpeed,
            static_cast<double>(upgradePoints),
            increaseProfitPercent,
            decreaseTimePercent,
            curExp,
            needExp,
            expForClick,
            expForUpgrade,
            m_isNeedTutorial,
            m_isOfflineManagerUnlocked,
            offlineProfitPercent};
}

std::string Business::getDataArrayKey() const {
    std::string key = DATA_ARRAY_KEY;
    key += std::to_string(unicNumber);
    return key;
}

void Business::setDataArray(const DataArray* array) {
    if (!array) return;
    const DataArray& a = *array;
    // An array this program did not write (too short, a value of the wrong kind or out of its
    // range) is taken as a whole or not at all: a business half loaded could hold a price or a
    // rate that breaks every later sum.
    if (a.size() < DATA_ARRAY_LENGTH) return;
    const auto unlocked = flagAt(a, 0), manager = flagAt(a, 1), tutorial = flagAt(a, 14),
               offline = flagAt(a, 15);
    const auto newLevel = countAt(a, 2, 1), points = countAt(a, 7, 0);
    const auto newProfit = numberAt(a, 3), cost = numberAt(a, 4), percent = numberAt(a, 5),
               speed = numberAt(a, 6), incProfit = numberAt(a, 8), decTime = numberAt(a, 9),
               exp = numberAt(a, 10), need = numberAt(a, 11), expClick = numberAt(a, 12),
               expUpgrade = numberAt(a, 13), offlinePercent = numberAt(a, 16);
    if (!unlocked || !manager || !tutorial || !offline || !newLevel || !points || !newProfit || !cost ||
        !percent || !speed || !incProfit || !decTime || !exp || !need || !expClick || !expUpgrade ||
        !offlinePercent)
        return;
    if (*percent >= 100 || *speed <= 0 || *need <= 0 || *decTime >= 100 || *offlinePercent > 50) return;

    m_isUnlocked = *unlocked;
    m_isManagerUnlocked = *manager;
    level = *newLevel;
    profit = *newProfit;
    upgradeCost = *cost;
    curPercent = *percent;
    fillSpeed = *speed;
    upgradePoints = *points;
    increaseProfitPercent = *incProfit;
    decreaseTimePercent = *decTime;
    curExp = *exp;
    needExp = *need;
    expForClick = *expClick;
    expForUpgrade = *expUpgrade;
    m_isNeedTutorial = *tutorial;
    m_isOfflineManagerUnlocked = *offline;
    offlineProfitPercent = *offlinePercent;

    updateTimerDelay();
    checkAvailable();
    if (level >= 250) {
        speedMultiplier.changeDecreaseTime(100);
    } else if (level >= 100) {
        speedMultiplier.changeDecreaseTime(75);
    } else if (level >= 50) {
        speedMultiplier.changeDecreaseTime(50);
    }
    dispatchEventWith(ALL_CHANGED);
}

}  // namespace tallyhaven
