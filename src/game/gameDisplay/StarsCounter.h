#pragma once
#include <memory>
#include <string>

#include "engine/core/EventDispatcher.h"
#include "game/saveSystem/IObjectWithData.h"

namespace tallyhaven {

// The player's stars: earned by experience level-ups and the points ladder, spent on unlocks and
// in the shop.
class StarsCounter : public engine::EventDispatcher, public IObjectWithData {
  public:
    static inline const std::string DATA_KEY = "starsCounter";
    static inline const std::string STARS_CHANGED = "starsChanged";

    // Does nothing for 0; the count stops at the largest 32-bit value instead of wrapping.
    void addStars(int n);
    // Spends n stars when there are that many; a negative n spends nothing.
    bool getStars(int n);
    int getStarsInfo() const { return stars; }

    std::unique_ptr<IData> getData() override;
    void setData(const IData* data) override;
    std::string getDataKey() const override { return DATA_KEY; }

  private:
    int stars = 0;
};

}  // namespace tallyhaven
