#pragma once
#include <memory>
#include <string>

#include "engine/core/EventDispatcher.h"
#include "game/saveSystem/IObjectWithData.h"

namespace tallyhaven {

// A currency counted in whole units (stars, points): it never wraps past the 32-bit range, never
// pays a buyer for a negative price, and keeps its count as one number of its own save record.
// What the currency is called, in the record and in its event, is the subclass's.
class WholeCounter : public engine::EventDispatcher, public IObjectWithData {
  public:
    std::unique_ptr<IData> getData() override;
    // A count that is not a number from 0 to the 32-bit limit leaves the counter as it is.
    void setData(const IData* data) override;
    std::string getDataKey() const override { return dataKey; }

  protected:
    WholeCounter(std::string dataKey, std::string valueKey, std::string changedEvent);
    int count() const { return value; }
    // Adds n, held at the 32-bit limits; false for 0, which changes nothing.
    bool add(int n);
    // Takes n when there are that many; a negative n takes nothing.
    bool spend(int n);
    void announce() { dispatchEventWith(changedEvent); }

  private:
    std::string dataKey;
    std::string valueKey;
    std::string changedEvent;
    int value = 0;
};

}  // namespace tallyhaven
