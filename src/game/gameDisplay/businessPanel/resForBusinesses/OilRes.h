#pragma once
#include "game/gameDisplay/businessPanel/resForBusinesses/ResForBusiness.h"

namespace tallyhaven {

// The looks of the oil company.
class OilRes final : public ResForBusiness {
  public:
    OilRes();
};

}  // namespace tallyhaven
