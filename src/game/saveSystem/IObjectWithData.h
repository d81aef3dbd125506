#pragma once
#include <memory>
#include <string>

#include "game/saveSystem/IData.h"

namespace tallyhaven {

// An object that keeps its state in one save record of its own.
class IObjectWithData {
  public:
    virtual ~IObjectWithData() = default;

    // A fresh record, named by getDataKey(), holding all of the object's keys.
    virtual std::unique_ptr<IData> getData() = 0;
    // Takes its state from the record. With none (no such record in the store) it changes nothing;
    // a record it cannot use (a number missing, a value of the wrong kind) leaves it at its start
    // values.
    virtual void setData(const IData* data) = 0;
    virtual std::string getDataKey() const = 0;
};

}  // namespace tallyhaven
