#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "game/gameDisplay/businessPanel/resForBusinesses/IResForBusiness.h"
#include "game/gameDisplay/businessPanel/resForBusinesses/ManagerRes.h"

namespace tallyhaven {

class AppString;

// The common body of the nine business resources: each business's class only fixes its values.
class ResForBusiness : public IResForBusiness {
  public:
    std::string getName() const override;
    std::uint32_t getColor() const override { return color; }
    std::uint32_t getSecondColor() const override { return secondColor; }
    std::uint32_t getThirdColor() const override { return thirdColor; }
    // Loads the picture on first use; every call returns a new image of it.
    std::shared_ptr<engine::Image> getBitmapIcon() const override;
    const ManagerRes& getManagerRes() const override { return *managerRes; }
    const ManagerRes* getOfflineManagerRes() const override { return offlineManagerRes.get(); }

  protected:
    // `name` is a text of the string table. `offlineManagerRes` may be null.
    ResForBusiness(const AppString& name, std::uint32_t color, std::uint32_t secondColor,
                   std::uint32_t thirdColor, std::string iconName, std::unique_ptr<ManagerRes> managerRes,
                   std::unique_ptr<ManagerRes> offlineManagerRes = nullptr);

  private:
    const AppString& name;
    std::uint32_t color;
    std::uint32_t secondColor;
    std::uint32_t thirdColor;
    std::string iconName;
    std::unique_ptr<ManagerRes> managerRes;
    std::unique_ptr<ManagerRes> offlineManagerRes;
};

}  // namespace tallyhaven
