#include "game/gameDisplay/PointsCounter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "game/saveSystem/Data.h"

namespace tallyhaven {

void PointsCounter::addPoints(int n) {
    if (n == 0) return;
    const std::int64_t next = static_cast<std::int64_t>(points) + n;
    points = static_cast<int>(
        std::clamp<std::int64_t>(next, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    lastAddedPoint = n;
    dispatchEventWith(POINTS_CHANGED);
}

bool PointsCounter::getPoints(int n) {
    // A negative price spends nothing rather than paying the buyer.
    const std::int64_t rest = static_cast<std::int64_t>(points) - std::max(n, 0);
    if (rest < 0) return false;
    points = static_cast<int>(rest);
    dispatchEventWith(POINTS_CHANGED);
    return true;
}

std::unique_ptr<IData> PointsCounter::getData() {
    auto data = std::make_unique<Data>(DATA_KEY);
    data->putNumber("points", points);
    return data;
}

void PointsCounter::setData(const IData* data) {
    if (!data) return;
    const double stored = data->getNumber("points");
    if (!(stored >= 0 && stored <= std::numeric_limits<int>::max())) return;
    points = static_cast<int>(std::trunc(stored));
    dispatchEventWith(POINTS_CHANGED);
}

}  // namespace tallyhaven
