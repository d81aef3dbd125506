/*
 * Holds three player choices and converts them to and from plain numbers for the store. Loading
 * checks each number, replaces an unusable one with its default and passes the result through the
 * ordinary setters, so listeners hear only of values that differ from the current ones.
 */
#include "game/gameDisplay/PlayerOptions.h"

#include <cmath>
#include <stdexcept>

#include "game/saveSystem/Data.h"

namespace tallyhaven {

namespace {

// The index a stored number names in a list of `count` choices, or -1 when it names none (not a
// number, a fraction, out of range).
int storedIndex(double stored, int count) {
    // NaN fails both comparisons, so the negated test rejects it before the cast. With a count of
    // 3, 1.5 is in range but differs from its truncation 1, giving -1.
    if (!(stored >= 0 && stored < count) || std::trunc(stored) != stored) return -1;
    return static_cast<int>(stored);
}

}  // namespace

void PlayerOptions::setDisplaySize(DisplaySize value) {
    if (value == displaySize) return;
    displaySize = value;
    dispatchEventWith(DISPLAY_SIZE_CHANGED);
}

bool PlayerOptions::isBuyAmount(int amount) {
    return amount == 1 || amount == 10 || amount == 100 || amount == BUY_MAX;
}

int PlayerOptions::nextBuyAmount(int amount) {
    switch (amount) {
        case 1:
            return 10;
        case 10:
            return 100;
        case 100:
            return BUY_MAX;
        // BUY_MAX lands here and wraps round to 1.
        default:
            return 1;
    }
}

void PlayerOptions::setBuyAmount(int value) {
    if (!isBuyAmount(value)) throw std::invalid_argument("buy amount must be 1, 10, 100 or 0 (Max)");
    if (value == buyAmount) return;
    buyAmount = value;
    dispatchEventWith(BUY_AMOUNT_CHANGED);
}

void PlayerOptions::setNotation(Notation value) {
    if (value == notation) return;
    notation = value;
    dispatchEventWith(NOTATION_CHANGED);
}

std::unique_ptr<IData> PlayerOptions::getData() {
    auto data = std::make_unique<Data>(DATA_KEY);
    data->putNumber("displaySize", static_cast<int>(displaySize));
    data->putNumber("buyAmount", buyAmount);
    data->putNumber("notation", static_cast<int>(notation));
    return data;
}

void PlayerOptions::setData(const IData* data) {
    if (!data) return;
    const int size = storedIndex(data->getNumber("displaySize"), 3);
    setDisplaySize(size < 0 ? DisplaySize::Auto : static_cast<DisplaySize>(size));

    const double amount = data->getNumber("buyAmount");
    // The bound 101 lets 100 through. A stored 50 passes this test but not isBuyAmount, so it
    // becomes 1; unchecked, setBuyAmount would throw during loading.
    const int wholeAmount = storedIndex(amount, 101);
    setBuyAmount(wholeAmount >= 0 && isBuyAmount(wholeAmount) ? wholeAmount : 1);

    const int form = storedIndex(data->getNumber("notation"), 3);
    setNotation(form < 0 ? Notation::Letters : static_cast<Notation>(form));
}

}  // namespace tallyhaven
