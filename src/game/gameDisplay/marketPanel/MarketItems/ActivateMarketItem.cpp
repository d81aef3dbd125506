/*
 * Runs a boost as a small state machine held in the flags isReady, isActivate and isReload: as
 * play moves on, one is cleared and the next is set. A tap or a loaded record begins a period,
 * `timer` ends it, and `secTimer` only repaints the seconds. Both periods are measured from
 * startTime in the scheduler's milliseconds, so startTime is set anew whenever a period begins.
 * Derived boosts add their effect in onActivate and onDeactivate.
 */
#include "game/gameDisplay/marketPanel/MarketItems/ActivateMarketItem.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/display/TextField.h"
#include "game/AppStrings.h"
#include "game/gameDisplay/SoundPlayerNames.h"
#include "game/gameDisplay/StarsCounter.h"
#include "game/utils/SoundPlayerSingleton.h"

namespace tallyhaven {

ActivateMarketItem::ActivateMarketItem(const std::string& dataKey, StarsCounter& stars,
                                       engine::TimerScheduler& timerScheduler, int activeSeconds,
                                       int waitingSeconds, double width, const std::string& icon,
                                       const std::string& title, const std::string& description, int price,
                                       bool separator)
    : SimpleMarketItem(width, icon, title, description, price, separator),
      unicDataKey(dataKey),
      starsCounter(stars),
      timers(timerScheduler),
      workTimeInSec(activeSeconds),
      reloadTimeInSec(waitingSeconds),
      startTime(std::numeric_limits<double>::quiet_NaN()),
      timer(timerScheduler, activeSeconds * 1000.0),
      secTimer(timerScheduler, SEC_TIMER_MS) {
    timerSub = timer.addEventListener(engine::Timer::TIMER, [this] { onTimer(); });
    secTimerSub = secTimer.addEventListener(engine::Timer::TIMER, [this] { onSecTimer(); });
}

ActivateMarketItem::~ActivateMarketItem() = default;

// The base version is not called: it would take the button away, and a boost needs it for each
// activation.
void ActivateMarketItem::setBought() {
    m_isBought = true;
    setButtonLabel(AppStrings::activate);
    showStatus(READY);
}

// A ready row needs nothing here, since its status and button were set when it became ready.
void ActivateMarketItem::onShow() {
    if (!m_isBought) {
        followStars(starsCounter);
    } else if (isActivate || isReload) {
        secTimer.start();
        refreshStatus();
    }
}

// Only the display stops. `timer` keeps running, so a period still ends while the shop is closed.
void ActivateMarketItem::onHide() {
    secTimer.stop();
    stopFollowingStars();
}

bool ActivateMarketItem::isAvailable() const {
    return m_isBought ? isReady : starsCounter.getStarsInfo() >= starCost;
}

void ActivateMarketItem::onButtonTouch() {
    if (!m_isBought) {
        // Payment comes first: if the counter refuses, nothing about the row has changed yet.
        if (!starsCounter.getStars(starCost)) return;
        // From here the button follows the boost's state, so a later change of stars must not lock
        // it.
        stopFollowingStars();
        unlockButton();
        setBought();
        isReady = true;
        SoundPlayerSingleton::playSound(SoundPlayerNames::SOUND_CASH_REGISTER);
        return;
    }
    if (!isReady) return;  // active or waiting: the tap changes nothing
    isReady = false;
    isActivate = true;
    lockButton();
    timer.reset();
    // One timer serves both periods, so its delay is set before each start.
    timer.setDelay(workTimeInSec * 1000.0);
    timer.start();
    startTime = timers.now();
    // The status still reads "ready!" until the first tick, at most a second later.
    secTimer.start();
    onActivate();
    SoundPlayerSingleton::playSound(SoundPlayerNames::SOUND_CLICK_4);
    SoundPlayerSingleton::playSound(SoundPlayerNames::SOUND_ACTIVATE);
}

// Ends either period. An active one leads to waiting with the button still locked; a waiting one
// leads to ready and unlocks it.
void ActivateMarketItem::onTimer() {
    timer.reset();
    if (isActivate) {
        isReload = true;
        isActivate = false;
        timer.setDelay(reloadTimeInSec * 1000.0);
        timer.start();
        startTime = timers.now();
        SoundPlayerSingleton::playSound(SoundPlayerNames::SOUND_DEACTIVATE);
        onDeactivate();
    } else if (isReload) {
        isReady = true;
        isReload = false;
        showStatus(READY);
        unlockButton();
    }
}

void ActivateMarketItem::onSecTimer() {
    // No countdown is left to paint, so the ticking ends itself here.
    if (isReady) {
        secTimer.stop();
        return;
    }
    refreshStatus();
}

int ActivateMarketItem::secondsLeft(int periodSeconds) const {
    const double left = (periodSeconds * 1000.0 - (timers.now() - startTime)) / 1000;
    // With a 10 s period and 3.4 s gone, left is 6.6 and floor(7.1) shows 7.
    return static_cast<int>(std::floor(left + 0.5));
}

void ActivateMarketItem::refreshStatus() {
    if (isActivate)
        showStatus(std::to_string(secondsLeft(workTimeInSec)) + " " + AppStrings::sec);
    else if (isReload)
        showStatus(AppStrings::waiting + " - " + std::to_string(secondsLeft(reloadTimeInSec)) + " " +
                   AppStrings::sec);
    else if (m_isBought)
        showStatus(READY);
}

// The base version is not called: it would put the price and the buy label back on a bought row.
void ActivateMarketItem::updateLang() {
    if (m_isBought)
        refreshStatus();
    else
        showCost();
    setButtonLabel(m_isBought ? AppStrings::activate : AppStrings::buy);
}

DataArray ActivateMarketItem::getDataArray() const {
    // During an active period isReload is false, so a boost saved then loads as ready instead of
    // running on.
    return {m_isBought, isReload, startTime};
}

void ActivateMarketItem::setDataArray(const DataArray* array) {
    // Only an array of the shape this row writes is taken; anything else leaves the row unbought.
    if (!array || array->size() != 3) return;
    const bool* bought = std::get_if<bool>(&(*array)[0]);
    const bool* reload = std::get_if<bool>(&(*array)[1]);
    const double* start = std::get_if<double>(&(*array)[2]);
    if (!bought || !*bought || !reload || !start) return;
    // This writes the ready status first; the branches below then settle the flags, the status and
    // the lock.
    setBought();
    isReload = *reload;
    startTime = *start;
    // A start time that is no time at all, or one in the future (the clock was set back), never
    // makes the wait longer than the boost's own waiting period.
    const double waitingMs = reloadTimeInSec * 1000.0;
    double remaining = 0;
    // For a 120 s wait begun 50 s ago, 120000 - 50000 leaves 70000 ms. A start 30 s in the future
    // gives 150000, which is cut to 120000.
    if (std::isfinite(startTime))
        remaining = std::clamp(waitingMs - (timers.now() - startTime), 0.0, waitingMs);
    if (isReload && remaining > 0) {
        isReady = false;
        // Shown as a period that began so long ago that `remaining` is left of it.
        startTime = timers.now() - (waitingMs - remaining);
        timer.reset();
        timer.setDelay(remaining);
        timer.start();
        secTimer.start();
        lockButton();
        refreshStatus();
    } else {
        isReady = true;
        isReload = false;
        showStatus(READY);
        unlockButton();
    }
}

}  // namespace tallyhaven
