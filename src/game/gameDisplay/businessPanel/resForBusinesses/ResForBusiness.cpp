#include "game/gameDisplay/businessPanel/resForBusinesses/ResForBusiness.h"

#include "engine/display/Image.h"
#include "game/appStringsSystem/AppString.h"
#include "game/utils/Pictures.h"

namespace tallyhaven {

ResForBusiness::ResForBusiness(const AppString& name, std::uint32_t color, std::uint32_t secondColor,
                               std::uint32_t thirdColor, std::string iconName,
                               std::unique_ptr<ManagerRes> managerRes,
                               std::unique_ptr<ManagerRes> offlineManagerRes)
    : name(name),
      color(color),
      secondColor(secondColor),
      thirdColor(thirdColor),
      iconName(std::move(iconName)),
      managerRes(std::move(managerRes)),
      offlineManagerRes(std::move(offlineManagerRes)) {}

std::string ResForBusiness::getName() const {
    return name.toString();
}

std::shared_ptr<engine::Image> ResForBusiness::getBitmapIcon() const {
    // The texture is shared through the picture cache; only the display object is new, because
    // the row and the control panel each put one in their own tree.
    return std::make_shared<engine::Image>(Pictures::get(iconName));
}

}  // namespace tallyhaven
