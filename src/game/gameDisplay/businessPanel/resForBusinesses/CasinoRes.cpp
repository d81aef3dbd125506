/*
 * Sets the casino's name, colours, icon and manager through the base constructor, and leaves the
 * offline manager at its null default.
 */
#include "game/gameDisplay/businessPanel/resForBusinesses/CasinoRes.h"

#include "game/AppStrings.h"

namespace tallyhaven {

CasinoRes::CasinoRes()
    : ResForBusiness(
          AppStrings::casino, 0x5AAF00, 0x5ABE4E, 0x98D15D, "businessIconCasino",
          std::make_unique<ManagerRes>(AppStrings::casinoWorker, &AppStrings::casinoWorkerDescription,
                                       "managerPortraitCasino")) {}

}  // namespace tallyhaven
