#pragma once
#include <string>

#include "engine/core/Subscription.h"
#include "game/gameDisplay/missionsPanel/SimpleMissionItem.h"

namespace engine {
class Event;
}

namespace tallyhaven {

// "Master of clickers": 100 touches anywhere on the screen (rows, buttons, panels, empty space).
// Only a touch that begins counts, once per touch event. The count is not kept: every run of the
// game counts from 0.
class ClickerMission : public SimpleMissionItem {
  public:
    static inline const std::string DATA_ARRAY_KEY = "clickerMissionData";
    static constexpr int REWARD = 450;
    static constexpr int needClicks = 100;

    ClickerMission(const BundleForMissions& bundle, double rowWidth, bool separator = false);

    void onStart() override;
    std::string getDataArrayKey() const override { return DATA_ARRAY_KEY; }
    int getClicksCounter() const { return clicksCounter; }

  private:
    void onStageTouch(engine::Event& event);

    int clicksCounter = 0;
    engine::Subscription touchSub;
};

}  // namespace tallyhaven
