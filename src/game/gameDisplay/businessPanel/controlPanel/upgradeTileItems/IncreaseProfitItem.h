#pragma once
#include "game/gameDisplay/businessPanel/controlPanel/upgradeTileItems/PercentUpgradeItem.h"

namespace tallyhaven {

// More profit per line for one upgrade point; offered once the manager is hired.
class IncreaseProfitItem : public PercentUpgradeItem {
  public:
    IncreaseProfitItem();
};

}  // namespace tallyhaven
