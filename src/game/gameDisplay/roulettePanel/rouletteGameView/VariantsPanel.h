#pragma once
#include <array>
#include <memory>
#include <vector>

#include "engine/core/Subscription.h"
#include "engine/display/Sprite.h"
#include "game/gameDisplay/roulettePanel/RouletteGame.h"
#include "game/updateLangSystem/IObjectWithSeveralLangs.h"

namespace engine {
class TextField;
class Tweener;
}  // namespace engine

namespace tallyhaven {

class VariantsItem;

// The board of candidate cards under the reels: one column per slot, two small cards for slots 0
// and 1 and three for slots 2 to 4, the upper two rows standing on shelves. While its cards stand
// still the board draws them as one baked picture.
class VariantsPanel : public engine::Sprite, public IObjectWithSeveralLangs {
  public:
    static constexpr double WIDTH = 200;
    static constexpr double HEIGHT = 98;

    explicit VariantsPanel(engine::Tweener& tweener);
    ~VariantsPanel() override;

    // Card j of column i slides to entry j of list i (entries beyond a column's cards are ignored).
    void switchToCards(const RouletteGame::Variants& variants);
    void updateLang() override;

    VariantsItem& getItem(int column, int row) const { return *aColumns.at(column).at(row); }
    int numCards(int column) const { return static_cast<int>(aColumns.at(column).size()); }
    bool isBaked() const;
    const std::shared_ptr<engine::TextField>& getTitle() const { return tfTitle; }

  private:
    std::array<std::vector<std::shared_ptr<VariantsItem>>, RouletteGame::NUM_SLOTS> aColumns;
    std::shared_ptr<engine::Sprite> cardLayer;
    std::shared_ptr<engine::TextField> tfTitle;
    engine::Subscription firstCardSub;
};

}  // namespace tallyhaven
