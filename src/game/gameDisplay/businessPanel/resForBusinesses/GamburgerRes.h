#pragma once
#include "game/gameDisplay/businessPanel/resForBusinesses/ResForBusiness.h"

namespace tallyhaven {

// The looks of the burger bar.
class GamburgerRes final : public ResForBusiness {
  public:
    GamburgerRes();
};

}  // namespace tallyhaven
