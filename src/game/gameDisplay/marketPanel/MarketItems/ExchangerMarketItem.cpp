/*
 * Sells money for stars at a price in money that follows the current income. getExchangeAmount is
 * the one source of the figure: the text, the button's lock, isAvailable and the payment all rest
 * on it. While the row is shown, a timer and two subscriptions keep the text and the lock in step
 * with income, speed and stars; onHide ends all three.
 */
#include "game/gameDisplay/marketPanel/MarketItems/ExchangerMarketItem.h"

#include "game/AppStrings.h"
#include "game/gameDisplay/Modificators.h"
#include "game/gameDisplay/MoneyCounter.h"
#include "game/gameDisplay/SoundPlayerNames.h"
#include "game/gameDisplay/StarsCounter.h"
#include "game/gameDisplay/businessPanel/BusinessesPanel.h"
#include "game/gameDisplay/marketPanel/BundleForMarketItems.h"
#include "game/utils/LargeNumbers.h"
#include "game/utils/SoundPlayerSingleton.h"

namespace tallyhaven {

ExchangerMarketItem::ExchangerMarketItem(const BundleForMarketItems& bundle, double width, bool separator)
    : ExchangerMarketItem(bundle, width, separator, "marketIconExchange", AppStrings::exchangeStars,
                          STAR_COST, 1) {}

// The title is kept by reference so that updateLang can read it again in the new language; the
// AppString must therefore outlive the row.
ExchangerMarketItem::ExchangerMarketItem(const BundleForMarketItems& bundle, double width, bool separator,
                                         const std::string& icon, const AppString& titleText, int price,
                                         double bonusFactor)
    : SimpleMarketItem(width, icon, titleText, AppStrings::exchangeStarsDescription, price, separator),
      title(titleText),
      bonus(bonusFactor),
      moneyCounter(bundle.moneyCounter),
      starsCounter(bundle.starsCounter),
      businessesPanel(bundle.businessesPanel),
      refreshTimer(bundle.timers, REFRESH_MS) {
    refreshSub = refreshTimer.addEventListener(engine::Timer::TIMER, [this] { refreshAmount(); });
    // This already asks the businesses panel for its profit, so the panel has to be able to answer
    // while the rows are being built.
    showAmount();
}

ExchangerMarketItem::~ExchangerMarketItem() = default;

// With a profit of 100, 5 stars, a bonus of 1 and a multiplier of 1 this gives 100 * 5 * 40 =
// 20000; a bonus of 1.2 makes it 24000.
double ExchangerMarketItem::getExchangeAmount() const {
    return businessesPanel.getAllProfit() * starCost * SECONDS_PER_STAR * bonus /
           Modificators::getInstance().getProfitMultiplier();
}

void ExchangerMarketItem::showAmount() {
    const double amount = getExchangeAmount();
    // The text is remembered, not the number, so refreshAmount ignores changes too small to be
    // seen.
    shownAmount = LargeNumbers::getStringOfNumber(amount);
    changeDescription(AppStrings::exchangeStarsDescription + "\n" +
                      (amount > 0 ? "+$ " + shownAmount : AppStrings::hireManagerFirst.toString()));
    applyButtonLock();
}

void ExchangerMarketItem::refreshAmount() {
    if (LargeNumbers::getStringOfNumber(getExchangeAmount()) != shownAmount) showAmount();
}

// followStars is not used here because it looks at the stars alone and would unlock an exchange
// that pays nothing.
void ExchangerMarketItem::applyButtonLock() {
    if (isOffered() && starsCounter.getStarsInfo() >= getStarCost())
        unlockButton();
    else
        lockButton();
}

void ExchangerMarketItem::onShow() {
    // The timer stood still while the shop was closed, so the amount is brought up to date before
    // anything else.
    showAmount();
    starsSub = starsCounter.addEventListener(StarsCounter::STARS_CHANGED, [this] { applyButtonLock(); });
    refreshTimer.start();
    // A change of speed shows at once instead of waiting for the next tick.
    speedSub = Modificators::getInstance().addEventListener(Modificators::SPEED_MULTIPLIER_CHANGED,
                                                            [this] { refreshAmount(); });
}

void ExchangerMarketItem::onHide() {
    starsSub.reset();
    refreshTimer.stop();
    speedSub.reset();
}

bool ExchangerMarketItem::isAvailable() const {
    return starsCounter.getStarsInfo() >= getStarCost() && isOffered();
}

void ExchangerMarketItem::onButtonTouch() {
    // The offer is checked before getStars, so no stars are taken when there is nothing to pay
    // out.
    if (!isOffered() || !starsCounter.getStars(starCost)) return;
    moneyCounter.addMoney(getExchangeAmount());
    SoundPlayerSingleton::playSound(SoundPlayerNames::SOUND_CASH_REGISTER);
}

void ExchangerMarketItem::updateLang() {
    SimpleMarketItem::updateLang();
    changeTitle(title);
    showAmount();
}

}  // namespace tallyhaven
