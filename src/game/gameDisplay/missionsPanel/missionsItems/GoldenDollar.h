#pragma once
#include <string>

#include "engine/core/Subscription.h"
#include "game/gameDisplay/missionsPanel/SimpleMissionItem.h"

namespace engine {
class Event;
}

namespace tallyhaven {

// "Golden dollar": a touch on the golden dollar that the locked row of the last business shows in
// place of its star. The same touch goes on to the row, which takes it as an attempt to unlock.
// Once that business is open its lock view and the dollar are gone, and the task stays open.
class GoldenDollar : public SimpleMissionItem {
  public:
    static inline const std::string DATA_ARRAY_KEY = "goldenDollarMissionData";
    static constexpr int REWARD = 4500;

    GoldenDollar(const BundleForMissions& bundle, double rowWidth, bool separator = false);

    void onStart() override;
    std::string getDataArrayKey() const override { return DATA_ARRAY_KEY; }
    // Whether the task listens to the picture (it exists and the task is open).
    bool isWatching() const { return touchSub.active(); }

  private:
    void onDollarTouch(engine::Event& event);

    engine::DisplayObject* dollar = nullptr;
    engine::Subscription touchSub;
};

}  // namespace tallyhaven
