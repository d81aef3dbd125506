#pragma once
#include <memory>
#include <string>

#include "engine/core/Subscription.h"
#include "engine/display/Sprite.h"
#include "game/updateLangSystem/IObjectWithSeveralLangs.h"
#include "game/utils/TapFilter.h"

namespace engine {
class Image;
class TextField;
class TouchEvent;
}  // namespace engine

namespace tallyhaven {

class Business;

// One card of the upgrades tile: an improvement bought with upgrade points. The card shows its
// picture with the cost on a corner, its title and what it gives. Subclasses decide when the card
// is needed and usable, and which operation of the business a tap calls; a card that cannot be
// used now is dimmed, never removed.
class UpgradesTileItem : public engine::Sprite, public IObjectWithSeveralLangs {
  public:
    static inline const std::string SIZE_OR_NEED_CHANGED = "sizeOrNeedChanged";
    static constexpr double WIDTH = 62;
    static constexpr double HEIGHT = 90;
    static constexpr double DIMMED_ALPHA = 0.4;

    ~UpgradesTileItem() override;

    double getWidth() const { return WIDTH; }
    double getHeight() const { return HEIGHT; }
    void dispatchSizeOrNeedChanged() { dispatchEventWith(SIZE_OR_NEED_CHANGED); }
    void changeTitle(const std::string& text);
    void changePercentString(const std::string& text);
    virtual void onTouch(engine::TouchEvent& event);
    // The cost on the corner, "1 UP".
    void updateLang() override;
    virtual void setBusiness(Business& business);
    virtual void onShow() {}
    virtual void onHide() {}
    virtual bool isNeed() const { return false; }

    Business* getBusiness() const { return business; }
    const std::string& getTitle() const;
    const std::string& getPercentString() const;
    const std::shared_ptr<engine::Sprite>& getCard() const { return card; }

  protected:
    explicit UpgradesTileItem(const std::string& pictureName);
    // What every item does on show and on its business's event: dimmed or not, and the value.
    void setUsable(bool usable) { setAlpha(usable ? 1 : DIMMED_ALPHA); }

    Business* business = nullptr;
    int upCost = 1;
    TapFilter tap;
    engine::Subscription changeSub;

  private:
    // The card is kept as one drawing and drawn again after each change of its texts.
    void redraw();

    std::shared_ptr<engine::Sprite> card;
    std::shared_ptr<engine::TextField> tfCost;
    std::shared_ptr<engine::TextField> tfTitle;
    std::shared_ptr<engine::TextField> tfPercent;
    engine::Subscription touchSub;
};

}  // namespace tallyhaven
