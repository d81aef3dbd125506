#pragma once
#include "game/gameDisplay/businessPanel/controlPanel/upgradeTileItems/UpgradesTileItem.h"

namespace tallyhaven {

// More profit per line for one upgrade point; offered once the manager is hired.
class IncreaseProfitItem : public UpgradesTileItem {
  public:
    IncreaseProfitItem();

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
