#pragma once
#include "game/gameDisplay/businessPanel/controlPanel/upgradeTileItems/PercentUpgradeItem.h"

namespace tallyhaven {

// A shorter fill time for one upgrade point; offered once the manager is hired.
class DecreaseTimeItem : public PercentUpgradeItem {
  public:
    DecreaseTimeItem();
};

}  // namespace tallyhaven
