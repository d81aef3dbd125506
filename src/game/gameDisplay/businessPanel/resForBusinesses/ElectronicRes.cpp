/*
 * Supplies the electronics maker's values to the base class; its manager uses the general
 * managerDescription quote, and there is no offline manager.
 */
#include "game/gameDisplay/businessPanel/resForBusinesses/ElectronicRes.h"

#include "game/AppStrings.h"

namespace tallyhaven {

ElectronicRes::ElectronicRes()
    : ResForBusiness(AppStrings::electronics, 0xCC1313, 0xE33723, 0xE98989, "businessIconElectronics",
                     std::make_unique<ManagerRes>(AppStrings::smithWorker, &AppStrings::managerDescription,
                                                  "managerPortraitElectronics")) {}

}  // namespace tallyhaven
