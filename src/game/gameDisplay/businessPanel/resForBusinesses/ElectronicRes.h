#pragma once
#include "game/gameDisplay/businessPanel/resForBusinesses/ResForBusiness.h"

namespace tallyhaven {

// The looks of the electronics maker.
class ElectronicRes final : public ResForBusiness {
  public:
    ElectronicRes();
};

}  // namespace tallyhaven
