#pragma once
#include <string>

#include "engine/core/Subscription.h"
#include "game/gameDisplay/missionsPanel/SimpleMissionItem.h"

namespace tallyhaven {

// A run of roulette wins in a row: every win adds one to the streak, every loss sets it back to 0.
// The three streak tasks count apart, all from the start of the run (the streak is not kept), so
// five wins in a row meet all three. They announce themselves without the completion sound.
class RouletteStreakMission : public SimpleMissionItem {
  public:
    RouletteStreakMission(const BundleForMissions& bundle, double rowWidth, bool separator,
                          const std::string& iconPicture, int needContinuousTimes, const AppString& title,
                          const AppString& description, int pointsReward);

    void onStart() override;
    int getContinuousTimes() const { return continuousTimes; }

  private:
    void onWin();

    int needContinuousTimes;
    int continuousTimes = 0;
    engine::Subscription winSub;
    engine::Subscription failSub;
};

}  // namespace tallyhaven
