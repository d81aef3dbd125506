#pragma once
#include <memory>
#include <span>
#include <string>

#include "engine/core/EventDispatcher.h"
#include "game/saveSystem/IObjectWithData.h"

namespace tallyhaven {

// The player's money. Every income passes through addMoney, which applies the global profit
// multiplier; every price is compared with the shown balance of getMoneyInfo.
class MoneyCounter : public engine::EventDispatcher, public IObjectWithData {
  public:
    static inline const std::string DATA_KEY = "moneyCounter";
    static inline const std::string MONEY_CHANGED = "moneyChanged";

    // Adds amount × the profit multiplier and announces "moneyChanged", for 0 too. An amount that
    // is not a finite number changes nothing; the balance never drops below 0.
    void addMoney(double amount);
    // Spends the amount when the shown balance is at least that much; a balance taken below 0 by
    // the 0.49 margin becomes 0. A negative amount spends nothing.
    bool getMoney(double amount);
    // Spends the prices one after the other, each as getMoney would, when every one of them is
    // paid; otherwise spends nothing. One "moneyChanged" for the lot.
    bool getMoneyInTurn(std::span<const double> prices);
    // How many of the first prices getMoneyInTurn would pay, one after the other.
    std::size_t countPayableInTurn(std::span<const double> prices) const;
    // The balance as shown: rounded half up to a whole number, plus 0.49.
    double getMoneyInfo() const;
    double getExactMoney() const { return money; }

    std::unique_ptr<IData> getData() override;
    void setData(const IData* data) override;
    std::string getDataKey() const override { return DATA_KEY; }

  private:
    double money = 0;
};

}  // namespace tallyhaven
