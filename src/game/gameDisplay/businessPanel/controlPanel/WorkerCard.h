#pragma once
#include <memory>

#include "engine/display/Sprite.h"
#include "game/updateLangSystem/IObjectWithSeveralLangs.h"

namespace engine {
class Image;
class Quad;
class TextField;
}  // namespace engine

namespace tallyhaven {

class ManagerRes;

// A manager's card on the manager tiles: portrait with the price along its bottom, name (with a
// tick once hired), quote, and "Tap to hire" while the manager is not hired yet.
class WorkerCard : public engine::Sprite, public IObjectWithSeveralLangs {
  public:
    static constexpr double WIDTH = 208;
    static constexpr double HEIGHT = 62;
    static constexpr double PORTRAIT_SIZE = 62;
    static constexpr double TICK_GAP = 5;

    WorkerCard();
    ~WorkerCard() override;

    void setHired();
    void setUnhired();
    // Name, quote and portrait; the default portrait when the resource has none (or there is no
    // resource at all).
    void setManagerRes(const ManagerRes* res);
    void setManagerCost(double cost);
    double getWidth() const { return WIDTH; }
    // HEIGHT, or more where the quote takes more lines than the card was drawn for.
    double getHeight() const;
    void updateLang() override;

    bool isHired() const { return hired; }
    const std::shared_ptr<engine::TextField>& getNameField() const { return tfName; }
    const std::shared_ptr<engine::TextField>& getDescriptionField() const { return tfDescription; }
    const std::shared_ptr<engine::TextField>& getPriceField() const { return tfPrice; }
    const std::shared_ptr<engine::TextField>& getTapToHireField() const { return tfTapToHire; }
    const std::shared_ptr<engine::Image>& getTick() const { return tick; }
    const std::shared_ptr<engine::Image>& getPortrait() const { return portrait; }

  private:
    void showHired(bool isHired);
    // The card is kept as one drawing and drawn again after each change.
    void redraw();
    void fitToQuote();

    bool hired = false;
    // The price last shown, written again in another notation; none before the first.
    double managerCost = -1;
    std::shared_ptr<engine::Quad> back;
    std::shared_ptr<engine::Sprite> portraitHolder;
    std::shared_ptr<engine::Image> portrait;
    std::shared_ptr<engine::Image> defaultPortrait;
    std::shared_ptr<engine::Quad> priceBand;
    std::shared_ptr<engine::TextField> tfPrice;
    std::shared_ptr<engine::TextField> tfName;
    std::shared_ptr<engine::Image> tick;
    std::shared_ptr<engine::TextField> tfDescription;
    std::shared_ptr<engine::TextField> tfTapToHire;
};

}  // namespace tallyhaven
