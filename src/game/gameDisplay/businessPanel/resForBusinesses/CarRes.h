#pragma once
#include "game/gameDisplay/businessPanel/resForBusinesses/ResForBusiness.h"

namespace tallyhaven {

// The looks of the car maker.
class CarRes final : public ResForBusiness {
  public:
    CarRes();
};

}  // namespace tallyhaven
