#pragma once
#include "game/gameDisplay/businessPanel/controlPanel/upgradeTileItems/UpgradesTileItem.h"

namespace tallyhaven {

// A shorter fill time for one upgrade point; offered once the manager is hired.
class DecreaseTimeItem : public UpgradesTileItem {
  public:
    DecreaseTimeItem();

    bool isNeed() const override;
    void onShow() override;
    void onHide() override;
    void onTouch(engine::TouchEvent& event) override;
    void updateLang() override;

  private:
    void refresh();
    std::string getValueText() const;
};

}  // namespace tallyhaven
