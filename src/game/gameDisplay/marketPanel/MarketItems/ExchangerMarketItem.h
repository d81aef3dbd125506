#pragma once
#include <string>

#include "engine/core/Subscription.h"
#include "engine/core/Timer.h"
#include "game/gameDisplay/marketPanel/MarketItems/SimpleMarketItem.h"

namespace tallyhaven {

class AppString;
class BundleForMarketItems;
class BusinessesPanel;
class MoneyCounter;
class StarsCounter;

// Stars for money, as often as the player likes: each star is worth 40 seconds of the managed
// businesses' income, with a running profit boost taken out of the figure (the money counter puts
// it back when the sum is paid in). The amount is shown under the description and kept up to date
// while the shop is open, since the income it rests on moves under it (a speed boost starts or
// ends, the lines tapped fast slow down again): a tap pays what the row says. While no business
// has a manager the exchange would pay nothing for the stars, so the row says why and is not
// offered: its button stays grey and a tap takes nothing.
class ExchangerMarketItem : public SimpleMarketItem {
  public:
    static constexpr int STAR_COST = 5;
    static constexpr double SECONDS_PER_STAR = 40;
    // How often an open shop checks the amount against the income.
    static constexpr double REFRESH_MS = 1000;

    ExchangerMarketItem(const BundleForMarketItems& bundle, double width, bool separator = false);
    ~ExchangerMarketItem() override;

    void onShow() override;
    void onHide() override;
    bool isAvailable() const override;
    void updateLang() override;

    // What a tap pays in now, before the profit multiplier.
    double getExchangeAmount() const;
    // Whether an exchange would pay anything now.
    bool isOffered() const { return getExchangeAmount() > 0; }

  protected:
    // For a richer exchange: its picture, title, price and the share on top of the base rate.
    ExchangerMarketItem(const BundleForMarketItems& bundle, double width, bool separator,
                        const std::string& icon, const AppString& title, int price, double bonus);
    void onButtonTouch() override;

  private:
    void showAmount();
    // Shows the amount again only when its text changed, so a still income re-stacks nothing.
    void refreshAmount();
    // Grey unless the player has the stars and the exchange pays something.
    void applyButtonLock();

    const AppString& title;
    double bonus;
    MoneyCounter& moneyCounter;
    StarsCounter& starsCounter;
    BusinessesPanel& businessesPanel;
    std::string shownAmount;
    engine::Timer refreshTimer;
    engine::Subscription refreshSub, speedSub, starsSub;
};

}  // namespace tallyhaven
