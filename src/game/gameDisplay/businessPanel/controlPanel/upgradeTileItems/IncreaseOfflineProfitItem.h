#pragma once
#include "game/gameDisplay/businessPanel/controlPanel/upgradeTileItems/UpgradesTileItem.h"

namespace tallyhaven {

// A larger offline share for one upgrade point; offered once the offline manager is hired, up to a share of
// 50 %.
class IncreaseOfflineProfitItem : public UpgradesTileItem {
  public:
    IncreaseOfflineProfitItem();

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
