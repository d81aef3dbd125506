#pragma once
#include "game/gameDisplay/businessPanel/resForBusinesses/ResForBusiness.h"

namespace tallyhaven {

// The looks of the space travel company.
class SpaceTravelsRes final : public ResForBusiness {
  public:
    SpaceTravelsRes();
};

}  // namespace tallyhaven
