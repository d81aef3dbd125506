#pragma once
#include <string>
#include <vector>

#include "game/saveSystem/DataValue.h"

namespace tallyhaven {

// A named save record: two parallel lists of keys and values.
class IData {
  public:
    virtual ~IData() = default;

    virtual const std::string& getName() const = 0;
    // Appends the key and the value; an existing entry of the same key is not looked for.
    virtual void putNumber(const std::string& key, double number) = 0;
    // The value of the first entry with the key; not-a-number when there is none or it is no number.
    virtual double getNumber(const std::string& key) const = 0;
    virtual void putArray(const std::string& key, DataArray array) = 0;
    // The value of the first entry with the key; none when there is none or it is no array.
    virtual const DataArray* getArray(const std::string& key) const = 0;
    virtual const std::vector<std::string>& getKeys() const = 0;
    virtual const std::vector<DataValue>& getValues() const = 0;
};

}  // namespace tallyhaven
