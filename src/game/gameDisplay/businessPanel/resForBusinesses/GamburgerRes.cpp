/*
 * Gives the base class the burger bar's values, including a manager with its own quote; the
 * offline manager stays null.
 */
#include "game/gameDisplay/businessPanel/resForBusinesses/GamburgerRes.h"

#include "game/AppStrings.h"

namespace tallyhaven {

GamburgerRes::GamburgerRes()
    : ResForBusiness(AppStrings::gamburgers, 0x5AAF00, 0x75C158, 0x8FCB50, "businessIconGamburgers",
                     std::make_unique<ManagerRes>(AppStrings::krubWorker, &AppStrings::krubDescription,
                                                  "managerPortraitGamburgers")) {}

}  // namespace tallyhaven
