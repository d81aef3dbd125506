#pragma once
#include "game/gameDisplay/businessPanel/resForBusinesses/ResForBusiness.h"

namespace tallyhaven {

// The looks of the pizzeria.
class PizzaRes final : public ResForBusiness {
  public:
    PizzaRes();
};

}  // namespace tallyhaven
