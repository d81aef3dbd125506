/*
 * Lets a holder ask for another screen by name, or for the previous one, without knowing how
 * screens are kept.
 */
#pragma once
#include <memory>
#include <string>

namespace tallyhaven {

class IDisplay;

class IDisplayDispetcher {
  public:
    virtual ~IDisplayDispetcher() = default;
    virtual void addDisplay(std::shared_ptr<IDisplay> display) = 0;
    virtual void goToDisplay(const std::string& name, bool destroyCurrent = false) = 0;
    virtual void goToPrevDisplay(bool destroyCurrent = false) = 0;
};

}  // namespace tallyhaven
