#pragma once
#include <string>

#include "engine/core/Subscription.h"
#include "game/gameDisplay/missionsPanel/SimpleMissionItem.h"

namespace tallyhaven {

// A task met when the balance itself reaches a goal: spending keeps it open until the balance, as
// the money counter shows it, is at the goal again. The four money tasks only give their numbers.
class MoneyEarnerMission : public SimpleMissionItem {
  public:
    MoneyEarnerMission(const BundleForMissions& bundle, double rowWidth, bool separator,
                       const std::string& iconPicture, double goal, const AppString& title,
                       const AppString& description, int pointsReward);

    void onStart() override;

  private:
    void onMoneyChanged();

    double goal;
    engine::Subscription moneySub;
};

}  // namespace tallyhaven
