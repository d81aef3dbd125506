#pragma once
#include "game/gameDisplay/businessPanel/resForBusinesses/ResForBusiness.h"

namespace tallyhaven {

// The looks of the game studio.
class GameStudioRes final : public ResForBusiness {
  public:
    GameStudioRes();
};

}  // namespace tallyhaven
