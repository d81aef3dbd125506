#pragma once
#include <memory>
#include <string>

#include "game/saveSystem/IData.h"

namespace tallyhaven {

// Holds the save records between the store and the objects that own them.
class IDataSaver {
  public:
    virtual ~IDataSaver() = default;

    // A record of the same name takes the old one's place; a new name is appended.
    virtual void addData(std::unique_ptr<IData> data) = 0;
    // The first held record of that name, or none.
    virtual const IData* getData(const std::string& name) const = 0;
    virtual void load(const std::string& storeName) = 0;
    // True when the store was written to disk.
    virtual bool save(const std::string& storeName) = 0;
};

}  // namespace tallyhaven
