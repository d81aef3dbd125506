#pragma once
#include "game/gameDisplay/businessPanel/resForBusinesses/ResForBusiness.h"

namespace tallyhaven {

// The looks of the casino.
class CasinoRes final : public ResForBusiness {
  public:
    CasinoRes();
};

}  // namespace tallyhaven
