/*
 * Keeps a whole-number count between the int limits and carries it to and from a save record.
 * Changing the count through add or spend sends no event, so the subclass has to call announce
 * itself, while a successful setData announces on its own.
 */
#include "game/gameDisplay/WholeCounter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "game/saveSystem/Data.h"

namespace tallyhaven {

WholeCounter::WholeCounter(std::string data, std::string valueName, std::string changed)
    : dataKey(std::move(data)), valueKey(std::move(valueName)), changedEvent(std::move(changed)) {}

bool WholeCounter::add(int n) {
    if (n == 0) return false;
    // Summed in 64 bits so the clamp sees the true result: 2,147,483,000 plus 1,000 is held at
    // 2,147,483,647 instead of overflowing.
    const std::int64_t next = static_cast<std::int64_t>(value) + n;
    value = static_cast<int>(
        std::clamp<std::int64_t>(next, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    return true;
}

bool WholeCounter::spend(int n) {
    // A negative price spends nothing rather than paying the buyer.
    const std::int64_t rest = static_cast<std::int64_t>(value) - std::max(n, 0);
    if (rest < 0) return false;
    value = static_cast<int>(rest);
    return true;
}

std::unique_ptr<IData> WholeCounter::getData() {
    auto data = std::make_unique<Data>(dataKey);
    data->putNumber(valueKey, value);
    return data;
}

void WholeCounter::setData(const IData* data) {
    if (!data) return;
    const double stored = data->getNumber(valueKey);
    // Written as a negated range test so that NaN, which fails both comparisons, is refused too;
    // the cast below is only defined for values that fit an int.
    if (!(stored >= 0 && stored <= std::numeric_limits<int>::max())) return;
    value = static_cast<int>(std::trunc(stored));
    announce();
}

}  // namespace tallyhaven
