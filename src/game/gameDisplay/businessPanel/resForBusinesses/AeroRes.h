#pragma once
#include "game/gameDisplay/businessPanel/resForBusinesses/ResForBusiness.h"

namespace tallyhaven {

// The looks of the airline.
class AeroRes final : public ResForBusiness {
  public:
    AeroRes();
};

}  // namespace tallyhaven
