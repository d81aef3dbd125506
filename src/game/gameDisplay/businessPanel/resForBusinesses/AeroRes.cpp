/*
 * Passes the airline's fixed looks to the base class; with no offline manager given,
 * getOfflineManagerRes returns null.
 */
#include "game/gameDisplay/businessPanel/resForBusinesses/AeroRes.h"

#include "game/AppStrings.h"

namespace tallyhaven {

AeroRes::AeroRes()
    : ResForBusiness(AppStrings::airline, 0x0D93EC, 0x37AEFF, 0x74C3F8, "businessIconAirline",
                     std::make_unique<ManagerRes>(AppStrings::airWorker, &AppStrings::airWorkerDescription,
                                                  "managerPortraitAirline")) {}

}  // namespace tallyhaven
