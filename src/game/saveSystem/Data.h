#pragma once
#include <string>
#include <vector>

#include "game/saveSystem/IData.h"

namespace tallyhaven {

class Data final : public IData {
  public:
    explicit Data(std::string name);
    // Adopts the two lists, as read from the store. They must be of the same length
    // (std::invalid_argument otherwise).
    Data(std::string name, std::vector<std::string> aKeys, std::vector<DataValue> aValues);

    const std::string& getName() const override { return name; }
    void putNumber(const std::string& key, double number) override;
    double getNumber(const std::string& key) const override;
    void putArray(const std::string& key, DataArray array) override;
    const DataArray* getArray(const std::string& key) const override;
    const std::vector<std::string>& getKeys() const override { return aKeys; }
    const std::vector<DataValue>& getValues() const override { return aValues; }

  private:
    const DataValue* find(const std::string& key) const;

    std::string name;
    std::vector<std::string> aKeys;
    std::vector<DataValue> aValues;
};

}  // namespace tallyhaven
