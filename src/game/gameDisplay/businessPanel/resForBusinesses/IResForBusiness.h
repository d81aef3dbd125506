#pragma once
#include <cstdint>
#include <memory>
#include <string>

namespace engine {
class Image;
}

namespace tallyhaven {

class ManagerRes;

// What a business looks like: its display name, three theme colours, its icon and its managers.
class IResForBusiness {
  public:
    virtual ~IResForBusiness() = default;

    // The display name in the current language.
    virtual std::string getName() const = 0;
    // 0xRRGGBB: progress line, bars and buttons; description tile; speed bar.
    virtual std::uint32_t getColor() const = 0;
    virtual std::uint32_t getSecondColor() const = 0;
    virtual std::uint32_t getThirdColor() const = 0;
    // A new copy of the icon on each call.
    virtual std::shared_ptr<engine::Image> getBitmapIcon() const = 0;
    virtual const ManagerRes& getManagerRes() const = 0;
    // None when the business has no offline manager picture of its own.
    virtual const ManagerRes* getOfflineManagerRes() const = 0;
};

}  // namespace tallyhaven
