/*
 * Passes the space travel company's values to the base class, with the same first and second
 * colour and a null offline manager.
 */
#include "game/gameDisplay/businessPanel/resForBusinesses/SpaceTravelsRes.h"

#include "game/AppStrings.h"

namespace tallyhaven {

SpaceTravelsRes::SpaceTravelsRes()
    : ResForBusiness(AppStrings::spaceTravels, 0x7553D7, 0x7553D7, 0xB69DFF, "businessIconSpaceTravels",
                     std::make_unique<ManagerRes>(AppStrings::dartWorker, &AppStrings::managerDescription,
                                                  "managerPortraitSpaceTravels")) {}

}  // namespace tallyhaven
