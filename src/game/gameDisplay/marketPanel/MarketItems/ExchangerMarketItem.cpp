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
    showAmount();
}

ExchangerMarketItem::~ExchangerMarketItem() = default;

double ExchangerMarketItem::getExchangeAmount() const {
    return businessesPanel.getAllProfit() * starCost * SECONDS_PER_STAR * bonus /
           Modificators::getInstance().getProfitMultiplier();
}

void ExchangerMarketItem::showAmount() {
    shownAmount = LargeNumbers::getStringOfNumber(getExchangeAmount());
    changeDescription(AppStrings::exchangeStarsDescription + "\n+$ " + shownAmount);
}

void ExchangerMarketItem::refreshAmount() {
    if (LargeNumbers::getStringOfNumber(getExchangeAmount()) != shownAmount) showAmount();
}

void ExchangerMarketItem::onShow() {
    showAmount();
    followStars(starsCounter);
    refreshTimer.start();
    speedSub = Modificators::getInstance().addEventListener(Modificators::SPEED_MULTIPLIER_CHANGED,
                                                            [this] { refreshAmount(); });
}

void ExchangerMarketItem::onHide() {
    stopFollowingStars();
    refreshTimer.stop();
    speedSub.reset();
}

bool ExchangerMarketItem::isAvailable() const {
    return starsCounter.getStarsInfo() >= starCost;
}

void ExchangerMarketItem::onButtonTouch() {
    if (!starsCounter.getStars(starCost)) return;
    moneyCounter.addMoney(getExchangeAmount());
    SoundPlayerSingleton::playSound(SoundPlayerNames::SOUND_CASH_REGISTER);
}

void ExchangerMarketItem::updateLang() {
    SimpleMarketItem::updateLang();
    changeTitle(title);
    showAmount();
}

}  // namespace tallyhaven
