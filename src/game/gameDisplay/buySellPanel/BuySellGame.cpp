#include "game/gameDisplay/buySellPanel/BuySellGame.h"

#include <cmath>

#include "engine/core/Random.h"
#include "game/gameDisplay/MoneyCounter.h"
#include "game/gameDisplay/SoundPlayerNames.h"
#include "game/utils/SoundPlayerSingleton.h"

namespace tallyhaven {

BuySellGame::BuySellGame(int unicNumber, MoneyCounter& moneyCounter, double startRate,
                         engine::TimerScheduler& scheduler, engine::Random& random, double maxChange)
    : unicNumber(unicNumber),
      moneyCounter(moneyCounter),
      random(random),
      timer(scheduler, STEP_MS),
      maxChange(maxChange),
      minRate(startRate),
      curRate(startRate) {
    timerSub = timer.addEventListener(engine::Timer::TIMER, [this] { step(); });
    timer.start();
}

double BuySellGame::holdingStep() const {
    return (1.9 * random.next() - 0.9) * maxChange * curRate;
}

void BuySellGame::step() {
    if (m_isSkipMode) {
        if (numSkipRates < SKIP_STEPS) {
            ++numSkipRates;
        } else {
            m_isSkipMode = false;
            timer.setDelay(STEP_MS);
        }
    }

    if (numItems != 0) {
        curRate += holdingStep();
        timeForSell -= 1;
        dispatchEventWith(TIME_FOR_SELL_CHANGED);
        // Sold at this step's rate, before the floor lifts it.
        if (timeForSell <= 0) onSellTouch();
    } else {
        curRate += (1.9 * random.next() - 1) * maxChange * curRate;
    }

    // A rate below the floor starts again from the floor, with a step of the holding kind.
    while (curRate < minRate) {
        curRate = minRate;
        curRate += holdingStep();
    }

    aRates.push_back(curRate);
    if (aRates.size() > MAX_RATES) aRates.pop_front();
    dispatchEventWith(RATE_CHANGED);
}

void BuySellGame::onBuyTouch() {
    if (numItems != 0) return;
    const double info = moneyCounter.getMoneyInfo();
    // The quotient is whole in exact arithmetic; rounding keeps it so in doubles.
    double n = std::round((info - std::fmod(info, curRate)) / curRate);
    // Past 2^53 the product can round above the balance, and the purchase would be refused as
    // too dear: take the next smaller count a double holds until it is paid for.
    while (n >= 1 && n * curRate > info) n = std::nextafter(n, 0.0);
    if (!(n >= 1) || !moneyCounter.getMoney(n * curRate)) return;
    numItems = n;
    buyRate = curRate;
    timeForSell = TIME_FOR_SELL;
    dispatchEventWith(TIME_FOR_SELL_CHANGED);
    dispatchEventWith(ITEMS_CHANGED);
}

void BuySellGame::onSellTouch() {
    if (numItems == 0) return;
    moneyCounter.addMoney(curRate * numItems);
    numItems = 0;
    soldMultiplier = curRate / buyRate;
    SoundPlayerSingleton::playSound(SoundPlayerNames::SOUND_CASH_REGISTER);
    dispatchEventWith(ITEMS_CHANGED);
    dispatchEventWith(ITEMS_SOLD);
}

void BuySellGame::onSkipTouch() {
    if (m_isSkipMode) return;
    numSkipRates = 0;
    m_isSkipMode = true;
    timer.setDelay(SKIP_STEP_MS);
}

// ---- saving

DataArray BuySellGame::getDataArray() const {
    return {curRate, numItems, buyRate};
}

std::string BuySellGame::getDataArrayKey() const {
    return DATA_ARRAY_KEY + std::to_string(unicNumber);
}

void BuySellGame::setDataArray(const DataArray* array) {
    if (!array) return;
    // A saved state this program did not write is ignored as a whole: a rate of not-a-number or
    // 0, a negative or broken count, or gold held at no purchase rate would spoil every later
    // step, sale and gain.
    if (array->size() < 3) return;
    const double* rate = std::get_if<double>(&(*array)[0]);
    const double* items = std::get_if<double>(&(*array)[1]);
    const double* bought = std::get_if<double>(&(*array)[2]);
    if (!rate || !items || !bought) return;
    if (!std::isfinite(*rate) || *rate <= 0) return;
    if (!std::isfinite(*items) || *items < 0 || *items != std::floor(*items)) return;
    if (!std::isfinite(*bought) || *bought < 0 || (*items > 0 && *bought <= 0)) return;
    curRate = *rate;
    numItems = *items;
    buyRate = *bought;
    dispatchEventWith(ALL_CHANGED);
}

}  // namespace tallyhaven
