#include "game/gameDisplay/MoneyCounter.h"

#include <cmath>

#include "game/gameDisplay/Modificators.h"
#include "game/saveSystem/Data.h"

namespace tallyhaven {

void MoneyCounter::addMoney(double amount) {
    const double next = money + amount * Modificators::getInstance().getProfitMultiplier();
    // A bad amount from anywhere must not poison the balance, which the next save would keep.
    if (!std::isfinite(next)) return;
    money = next < 0 ? 0 : next;
    dispatchEventWith(MONEY_CHANGED);
}

bool MoneyCounter::getMoney(double amount) {
    if (!(getMoneyInfo() >= amount)) return false;
    // A negative price would otherwise pay the buyer.
    if (amount > 0) money -= amount;
    if (money < 0) money = 0;
    dispatchEventWith(MONEY_CHANGED);
    return true;
}

double MoneyCounter::getMoneyInfo() const {
    return std::floor(money + 0.5) + 0.49;
}

namespace {

// A bulk purchase must leave exactly the balance its single purchases would, so it walks the same
// steps: each price is held against the shown balance of the moment and taken off in turn.
std::size_t payInTurn(double& balance, std::span<const double> prices) {
    std::size_t paid = 0;
    for (const double price : prices) {
        if (!(std::floor(balance + 0.5) + 0.49 >= price)) break;
        if (price > 0) balance -= price;
        if (balance < 0) balance = 0;
        ++paid;
    }
    return paid;
}

}  // namespace

bool MoneyCounter::getMoneyInTurn(std::span<const double> prices) {
    double balance = money;
    if (payInTurn(balance, prices) != prices.size()) return false;
    money = balance;
    dispatchEventWith(MONEY_CHANGED);
    return true;
}

std::size_t MoneyCounter::countPayableInTurn(std::span<const double> prices) const {
    double balance = money;
    return payInTurn(balance, prices);
}

std::unique_ptr<IData> MoneyCounter::getData() {
    auto data = std::make_unique<Data>(DATA_KEY);
    data->putNumber("money", money);
    return data;
}

void MoneyCounter::setData(const IData* data) {
    if (!data) return;
    const double stored = data->getNumber("money");
    if (!std::isfinite(stored) || stored < 0) return;
    money = stored;
    dispatchEventWith(MONEY_CHANGED);
}

}  // namespace tallyhaven
