#pragma once
#include <memory>
#include <optional>
#include <string>

namespace engine {
class Image;
}

namespace tallyhaven {

class AppString;

// A manager's looks: name, quote and portrait, shown on the worker cards of the control panel.
class ManagerRes {
  public:
    // `name` and `description` are texts of the string table and must outlive the resource;
    // `description` may be null. `pictureName` names the portrait among the game's pictures.
    ManagerRes(const AppString& name, const AppString* description, std::string pictureName);
    ~ManagerRes();
    ManagerRes(const ManagerRes&) = delete;
    ManagerRes& operator=(const ManagerRes&) = delete;

    // In the current language.
    std::string getName() const;
    // The quote in the current language; none for a manager without one.
    std::optional<std::string> getDescription() const;
    // The portrait: the same image each time. It is made on the first call, so the catalogue can
    // be built where no picture has been loaded (the models alone, in tests and tools).
    std::shared_ptr<engine::Image> getBitmapIcon() const;

  private:
    const AppString& name;
    const AppString* description;
    std::string pictureName;
    mutable std::shared_ptr<engine::Image> bitmapIcon;
};

}  // namespace tallyhaven
