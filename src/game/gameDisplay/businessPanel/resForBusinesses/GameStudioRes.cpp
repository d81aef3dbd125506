/*
 * Fixes the game studio's looks, where the first and second colours are deliberately passed as two
 * equal values; there is no offline manager.
 */
#include "game/gameDisplay/businessPanel/resForBusinesses/GameStudioRes.h"

#include "game/AppStrings.h"

namespace tallyhaven {

GameStudioRes::GameStudioRes()
    : ResForBusiness(AppStrings::gameStudio, 0x9656C7, 0x9656C7, 0xCF91FF, "businessIconGameStudio",
                     std::make_unique<ManagerRes>(AppStrings::auteurWorker, &AppStrings::auteurDescription,
                                                  "managerPortraitGameStudio")) {}

}  // namespace tallyhaven
