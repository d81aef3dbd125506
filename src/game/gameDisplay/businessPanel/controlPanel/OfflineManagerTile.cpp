#include "game/gameDisplay/businessPanel/controlPanel/OfflineManagerTile.h"

#include "game/AppStrings.h"
#include "game/gameDisplay/businessPanel/Business.h"
#include "game/gameDisplay/businessPanel/resForBusinesses/ManagerRes.h"

namespace tallyhaven {

namespace {
// The offline tile is the last of the column and a little taller; its content sits lower.
constexpr double CONTENT_TOP = 12;
}  // namespace

OfflineManagerTile::OfflineManagerTile(double width)
    : ManagerTile(width, CONTENT_TOP),
      defaultManagerRes(std::make_unique<ManagerRes>(AppStrings::defaultOfflineManager,
                                                     &AppStrings::offlineManagerDescription,
                                                     "managerPortraitDefault")) {
    changeTitle(AppStrings::offlineManager);
}

OfflineManagerTile::~OfflineManagerTile() = default;

void OfflineManagerTile::localUpdateLang() {
    changeTitle(AppStrings::offlineManager);
}

void OfflineManagerTile::addListenerForUnlockManager() {
    unlockSub = business->addEventListener(Business::OFFLINE_MANAGER_UNLOCK, [this] { onManagerUnlock(); });
}

void OfflineManagerTile::removeListenerForUnlockManager() {
    unlockSub.reset();
}

bool OfflineManagerTile::isManagerUnlocked() const {
    return business->isOfflineManagerUnlock();
}

void OfflineManagerTile::onCardTouch() {
    business->onOfflineManagerUnlockTouch();
}

double OfflineManagerTile::getManagerCost() const {
    return business->getOfflineManagerCost();
}

const ManagerRes* OfflineManagerTile::getManagerRes() const {
    if (const ManagerRes* own = business->getOfflineManagerRes()) return own;
    return defaultManagerRes.get();
}

}  // namespace tallyhaven
