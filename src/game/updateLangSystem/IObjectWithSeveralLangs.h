#pragma once

namespace tallyhaven {

// Anything that shows texts of the table: updateLang() sets every text again in the current
// language and passes the call on to the views it holds.
class IObjectWithSeveralLangs {
  public:
    virtual ~IObjectWithSeveralLangs() = default;
    virtual void updateLang() = 0;
};

}  // namespace tallyhaven
