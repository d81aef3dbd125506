/*
 * Fixes the pizzeria's looks and, unlike the other businesses, passes a second ManagerRes, so
 * getOfflineManagerRes returns a real resource with its own name, quote and portrait.
 */
#include "game/gameDisplay/businessPanel/resForBusinesses/PizzaRes.h"

#include "game/AppStrings.h"

namespace tallyhaven {

PizzaRes::PizzaRes()
    : ResForBusiness(
          AppStrings::pizzeria, 0xEE3800, 0xF3774F, 0xFF8B67, "businessIconPizza",
          std::make_unique<ManagerRes>(AppStrings::chefWorker, &AppStrings::managerDescription,
                                       "managerPortraitPizza"),
          std::make_unique<ManagerRes>(AppStrings::freddyWorker, &AppStrings::offlineManagerDescription,
                                       "managerPortraitPizzaOffline")) {}

}  // namespace tallyhaven
