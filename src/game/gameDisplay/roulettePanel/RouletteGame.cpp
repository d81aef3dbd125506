#include "game/gameDisplay/roulettePanel/RouletteGame.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/core/Random.h"
#include "game/gameDisplay/MoneyCounter.h"

namespace tallyhaven {

namespace {

// A position still waiting for its card in a list of candidates.
constexpr int EMPTY = 0;
constexpr std::array<std::size_t, RouletteGame::NUM_SLOTS> VARIANTS_PER_SLOT = {2, 2, 3, 3, 3};

}  // namespace

RouletteGame::RouletteGame(MoneyCounter& moneyCounter, engine::Random& random)
    : moneyCounter(moneyCounter), random(random) {
    drawCombination();
}

// ---- random draws

int RouletteGame::nearest(double x) const {
    return static_cast<int>(std::floor(x + 0.5));
}

int RouletteGame::drawCard() {
    // Cards 1 and 10 come a little less often than the others (0.99 / 9.98 against 1 / 9.98).
    return nearest(9.98 * random.next() + 0.51);
}

int RouletteGame::randomPosition(int n) {
    return nearest(random.next() * (n - 0.02) - 0.49);
}

void RouletteGame::drawCombination() {
    for (int& card : combination) card = drawCard();
}

// ---- play

void RouletteGame::unlock() {
    m_isUnlock = true;
    dispatchEventWith(UNLOCK);
}

void RouletteGame::onBidClick(double percent) {
    if (m_isStarted) return;
    // Fixed now: the bid does not follow later changes of the balance.
    bid = moneyCounter.getMoneyInfo() * percent / 100;
    dispatchEventWith(BID_CHANGED);
}

void RouletteGame::onPlayClick() {
    if (m_isStarted || !m_isPlayReady) return;
    if (!(bid >= 1)) return;
    if (!moneyCounter.getMoney(bid)) return;
    generatePrize();
    m_isStarted = true;
    m_isPlayReady = false;
    dispatchEventWith(START_PLAY);
}

void RouletteGame::onUpdateVariantsClick() {
    if (m_isStarted) return;
    drawCombination();
    // One update in six brings a paying combination for sure; the others may pay by chance.
    if (nearest(6 * random.next()) == 1) {
        generatePrize();
        while (!m_isWinCombination) {
            drawCombination();
            generatePrize();
        }
    }
    m_isPlayReady = true;
    dispatchEventWith(PLAY_READY);
}

void RouletteGame::onCompleteSwitch() {
    if (!m_isStarted) return;
    moneyCounter.addMoney(prize);
    m_isStarted = false;
    dispatchEventWith(m_isWinCombination ? WIN : FAIL);
    dispatchEventWith(FINISH_PLAY);
}

void RouletteGame::generatePrize() {
    std::array<int, NUM_CARDS + 1> counts{};
    for (int card : combination) ++counts[card];
    std::array<int, NUM_CARDS + 1> sorted = counts;
    std::sort(sorted.begin(), sorted.end(), std::greater<>());
    const int c1 = sorted[0], c2 = sorted[1];

    // The shapes from the best down: the multiplier and how many of the other slots may differ
    // from a paying slot (5 takes them all).
    int multiplier = 0, maxDifferent = -1;
    if (c1 == 5) {
        multiplier = 200, maxDifferent = 5;
    } else if (c1 == 4) {
        multiplier = 50, maxDifferent = 1;
    } else if (c1 == 3 && c2 == 2) {
        multiplier = 25, maxDifferent = 5;
    } else if (c1 == 3) {
        multiplier = 10, maxDifferent = 2;
    } else if (c1 == 2 && c2 == 2) {
        multiplier = 5, maxDifferent = 3;
    }

    if (multiplier == 0) {
        prize = 0;
        m_isWinCombination = false;
        return;
    }
    m_isWinCombination = true;
    prize = bid * multiplier;
    aWinNums.clear();
    for (int slot = 0; slot < NUM_SLOTS; ++slot) {
        const int different = NUM_SLOTS - counts[combination[slot]];
        if (different <= maxDifferent) aWinNums.push_back(slot);
    }
}

// ---- the candidates shown before a spin

RouletteGame::Variants RouletteGame::getVariants() {
    Variants variants;
    for (int slot = 0; slot < NUM_SLOTS; ++slot) variants[slot].assign(VARIANTS_PER_SLOT[slot], EMPTY);

    for (int slot = 0; slot < NUM_SLOTS; ++slot) {
        std::vector<int>& list = variants[slot];
        const int size = static_cast<int>(list.size());
        const int truePosition = randomPosition(size);
        list[truePosition] = combination[slot];
        for (int position = 0; position < size; ++position) {
            if (position == truePosition) continue;
            if (nearest(0.6 * random.next()) == 0) {
                // Mostly a copy of a card already on the board, so the true card does not stand
                // out; the search ends because this slot's true card is placed.
                int card = EMPTY;
                while (card == EMPTY) {
                    const std::vector<int>& from = variants[randomPosition(NUM_SLOTS)];
                    card = from[randomPosition(static_cast<int>(from.size()))];
                }
                list[position] = card;
            } else {
                list[position] = drawCard();
            }
        }
    }
    return variants;
}

// ---- saving

DataArray RouletteGame::getDataArray() const {
    return {m_isUnlock ? 1.0 : 0.0};
}

void RouletteGame::setDataArray(const DataArray* array) {
    if (!array || array->empty()) return;
    // Only a number this program wrote counts: a flag, or not-a-number, leaves the roulette locked.
    const double* flag = std::get_if<double>(&array->front());
    if (!flag || !std::isfinite(*flag)) return;
    m_isUnlock = *flag != 0;
}

}  // namespace tallyhaven
