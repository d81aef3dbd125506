/*
 * Hands the car maker's looks to the base class, which owns the manager resource; the offline
 * manager is left null.
 */
#include "game/gameDisplay/businessPanel/resForBusinesses/CarRes.h"

#include "game/AppStrings.h"

namespace tallyhaven {

CarRes::CarRes()
    : ResForBusiness(AppStrings::autoconcern, 0xD50D49, 0xD6429E, 0xFF88AB, "businessIconCars",
                     std::make_unique<ManagerRes>(AppStrings::stigWorker, &AppStrings::stigDescription,
                                                  "managerPortraitCars")) {}

}  // namespace tallyhaven
