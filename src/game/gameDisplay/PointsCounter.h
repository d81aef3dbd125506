#pragma once
#include <memory>
#include <string>

#include "engine/core/EventDispatcher.h"
#include "game/saveSystem/IObjectWithData.h"

namespace tallyhaven {

// The player's game points: earned by taps, level purchases and tasks; the points ladder reads
// the total.
class PointsCounter : public engine::EventDispatcher, public IObjectWithData {
  public:
    static inline const std::string DATA_KEY = "pointsCounter";
    static inline const std::string POINTS_CHANGED = "pointsChanged";

    // Does nothing for 0; the total stops at the largest 32-bit value instead of wrapping.
    void addPoints(int n);
    bool getPoints(int n);
    int getPointsInfo() const { return points; }
    // The amount of the latest addition; not saved.
    int getLastAddedPoint() const { return lastAddedPoint; }

    std::unique_ptr<IData> getData() override;
    void setData(const IData* data) override;
    std::string getDataKey() const override { return DATA_KEY; }

  private:
    int points = 0;
    int lastAddedPoint = 0;
};

}  // namespace tallyhaven
