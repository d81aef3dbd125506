/*
 * Sells a single, lasting purchase that turns on long tap in the shared Modificators. A paid tap
 * and a restored record meet in buy(), so both leave the row and the modifier in the same state.
 * Until then the button follows the star count while the shop is open.
 */
#include "game/gameDisplay/marketPanel/MarketItems/LongTapMarketItem.h"

#include "game/AppStrings.h"
#include "game/gameDisplay/Modificators.h"
#include "game/gameDisplay/SoundPlayerNames.h"
#include "game/gameDisplay/StarsCounter.h"
#include "game/gameDisplay/marketPanel/BundleForMarketItems.h"
#include "game/utils/SoundPlayerSingleton.h"

namespace tallyhaven {

LongTapMarketItem::LongTapMarketItem(const BundleForMarketItems& bundle, double width, bool separator)
    : SimpleMarketItem(width, "marketIconLongTap", AppStrings::longTapTitle, AppStrings::longTapDescription,
                       STAR_COST, separator),
      starsCounter(bundle.starsCounter) {}

LongTapMarketItem::~LongTapMarketItem() = default;

void LongTapMarketItem::onShow() {
    // After the purchase there is no button left to lock or unlock.
    if (isBought()) return;
    followStars(starsCounter);
}

void LongTapMarketItem::onHide() {
    stopFollowingStars();
}

bool LongTapMarketItem::isAvailable() const {
    // Bought once and for all, it has nothing more to offer.
    return !isBought() && starsCounter.getStarsInfo() >= starCost;
}

// Takes no stars and plays no sound, so that loading a save can use it too; onButtonTouch does
// both around it.
void LongTapMarketItem::buy() {
    stopFollowingStars();
    setBought();
    Modificators::getInstance().changeLongTap(true);
}

void LongTapMarketItem::onButtonTouch() {
    // isBought is tested first, so a bought row never reaches the payment.
    if (isBought() || !starsCounter.getStars(starCost)) return;
    buy();
    SoundPlayerSingleton::playSound(SoundPlayerNames::SOUND_CASH_REGISTER);
}

void LongTapMarketItem::updateLang() {
    SimpleMarketItem::updateLang();
    changeTitle(AppStrings::longTapTitle);
    changeDescription(AppStrings::longTapDescription);
}

DataArray LongTapMarketItem::getDataArray() const {
    return {isBought()};
}

void LongTapMarketItem::setDataArray(const DataArray* array) {
    // Only [true] restores the purchase; anything else (another kind, another length) leaves it
    // unbought.
    if (!array || array->size() != 1) return;
    const bool* bought = std::get_if<bool>(&array->front());
    // The isBought test keeps a repeated load from buying again.
    if (bought && *bought && !isBought()) buy();
}

}  // namespace tallyhaven
