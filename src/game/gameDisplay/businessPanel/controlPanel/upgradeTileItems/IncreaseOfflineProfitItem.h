#pragma once
#include "game/gameDisplay/businessPanel/controlPanel/upgradeTileItems/PercentUpgradeItem.h"

namespace tallyhaven {

// A larger offline share for one upgrade point; offered once the offline manager is hired, up to a
// share of MAX_OFFLINE_PERCENT.
class IncreaseOfflineProfitItem : public PercentUpgradeItem {
  public:
    // The offline share never grows past this.
    static constexpr double MAX_OFFLINE_PERCENT = 50;

    IncreaseOfflineProfitItem();
};

}  // namespace tallyhaven
