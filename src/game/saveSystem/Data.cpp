/*
 * Keeps a record as two parallel lists, where entry i of one belongs to entry i of the other. Puts
 * append to both, and both getters look the key up through find().
 */
#include "game/saveSystem/Data.h"

#include <limits>
#include <stdexcept>

namespace tallyhaven {

Data::Data(std::string name) : name(std::move(name)) {}

Data::Data(std::string name, std::vector<std::string> aKeys, std::vector<DataValue> aValues)
    : name(std::move(name)), aKeys(std::move(aKeys)), aValues(std::move(aValues)) {
    // `this->` is needed: the parameters of the same names have already been moved from.
    if (this->aKeys.size() != this->aValues.size())
        throw std::invalid_argument("Data: the key and value lists differ in length");
}

void Data::putNumber(const std::string& key, double number) {
    aKeys.push_back(key);
    aValues.emplace_back(number);
}

void Data::putArray(const std::string& key, DataArray array) {
    aKeys.push_back(key);
    aValues.emplace_back(std::move(array));
}

const DataValue* Data::find(const std::string& key) const {
    // The first match wins: after putting 1 and then 2 under one key, getNumber() still gives 1.
    for (std::size_t i = 0; i < aKeys.size(); ++i)
        if (aKeys[i] == key) return &aValues[i];
    return nullptr;
}

double Data::getNumber(const std::string& key) const {
    const DataValue* value = find(key);
    return value ? value->getNumber() : std::numeric_limits<double>::quiet_NaN();
}

const DataArray* Data::getArray(const std::string& key) const {
    const DataValue* value = find(key);
    return value ? value->getArray() : nullptr;
}

}  // namespace tallyhaven
