#pragma once
#include <memory>
#include <string>

#include "engine/display/Sprite.h"

namespace engine {
class Image;
class Tweener;
}  // namespace engine

namespace tallyhaven {

// One small card of the variants board, in a window of its own size. A new card slides the old
// one down out of the window and the new one back up into it, then announces COMPLETE.
class VariantsItem : public engine::Sprite {
  public:
    static inline const std::string COMPLETE = "complete";
    static constexpr double SLIDE_TIME = 0.15;

    // The tweener must outlive the card.
    explicit VariantsItem(engine::Tweener& tweener);
    ~VariantsItem() override;

    void switchToCard(int card);
    int getCard() const { return card; }
    double getCardWidth() const { return cardWidth; }
    double getCardHeight() const { return cardHeight; }

  private:
    static std::string pictureName(int card);

    engine::Tweener& tweener;
    int card = 1;
    double cardWidth = 0;
    double cardHeight = 0;
    std::shared_ptr<engine::Image> image;
};

}  // namespace tallyhaven
