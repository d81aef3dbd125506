#include "game/gameDisplay/StarsCounter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "game/saveSystem/Data.h"

namespace tallyhaven {

void StarsCounter::addStars(int n) {
    if (n == 0) return;
    const std::int64_t next = static_cast<std::int64_t>(stars) + n;
    stars = static_cast<int>(
        std::clamp<std::int64_t>(next, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    dispatchEventWith(STARS_CHANGED);
}

bool StarsCounter::getStars(int n) {
    // A negative price spends nothing rather than paying the buyer.
    const std::int64_t rest = static_cast<std::int64_t>(stars) - std::max(n, 0);
    if (rest < 0) return false;
    stars = static_cast<int>(rest);
    dispatchEventWith(STARS_CHANGED);
    return true;
}

std::unique_ptr<IData> StarsCounter::getData() {
    auto data = std::make_unique<Data>(DATA_KEY);
    data->putNumber("stars", stars);
    return data;
}

void StarsCounter::setData(const IData* data) {
    if (!data) return;
    const double stored = data->getNumber("stars");
    if (!(stored >= 0 && stored <= std::numeric_limits<int>::max())) return;
    stars = static_cast<int>(std::trunc(stored));
    dispatchEventWith(STARS_CHANGED);
}

}  // namespace tallyhaven
