/*
 * Supplies the oil company's values to the base class; its manager uses the general
 * managerDescription quote, and the offline manager is null.
 */
#include "game/gameDisplay/businessPanel/resForBusinesses/OilRes.h"

#include "game/AppStrings.h"

namespace tallyhaven {

OilRes::OilRes()
    : ResForBusiness(AppStrings::oilCompany, 0xEC940D, 0xFFA44C, 0xFFC164, "businessIconOilCompany",
                     std::make_unique<ManagerRes>(AppStrings::oilWorker, &AppStrings::managerDescription,
                                                  "managerPortraitOilCompany")) {}

}  // namespace tallyhaven
