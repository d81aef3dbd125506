#pragma once
#include <string>

#include "game/saveSystem/DataValue.h"

namespace tallyhaven {

// An object stored as one array inside the record of the panel that holds it.
class IObjectWithDataArray {
  public:
    virtual ~IObjectWithDataArray() = default;

    virtual DataArray getDataArray() const = 0;
    // None changes nothing; an array it cannot use (too short, a value of the wrong kind) leaves
    // it at its start values.
    virtual void setDataArray(const DataArray* array) = 0;
    virtual std::string getDataArrayKey() const = 0;
};

}  // namespace tallyhaven
