#pragma once
#include <string>

#include "game/gameDisplay/businessPanel/controlPanel/upgradeTileItems/UpgradesTileItem.h"

namespace tallyhaven {

class AppString;

// An upgrade card that moves one percentage of its business by a step for an upgrade point. The
// cards of the tile differ only in what they read and call on the business, which their Kind says.
class PercentUpgradeItem : public UpgradesTileItem {
  public:
    struct Kind {
        std::string pictureName;
        const AppString* title;
        // The business's event when this upgrade or its price changed.
        std::string changedEvent;
        // Before the step's figure: "+" for a gain, "-" for a cut.
        const char* sign;
        bool (Business::*isUnlock)() const;
        bool (Business::*isAvailable)() const;
        // What the next point gives.
        double (Business::*step)() const;
        void (Business::*buy)();
        // A share that may not pass `ceiling`: at it the card says so and cannot be used. None when
        // null.
        double (Business::*capped)() const = nullptr;
        double ceiling = 0;
    };

    bool isNeed() const override;
    void onShow() override;
    void onHide() override;
    void onTouch(engine::TouchEvent& event) override;
    void updateLang() override;

  protected:
    explicit PercentUpgradeItem(Kind kind);

  private:
    bool atCeiling() const;
    void refresh();
    std::string getValueText() const;

    Kind kind;
};

}  // namespace tallyhaven
