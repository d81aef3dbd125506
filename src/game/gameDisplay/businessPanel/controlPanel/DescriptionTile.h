#pragma once
#include <memory>

#include "game/gameDisplay/businessPanel/controlPanel/Tile.h"

namespace engine {
class Quad;
class TextField;
}  // namespace engine

namespace tallyhaven {

// The business's story in white on the business's second colour. It is part of the column only
// for a business that has a story.
class DescriptionTile : public Tile {
  public:
    static constexpr double MARGIN_X = 20;
    static constexpr double MARGIN_Y = 15;

    explicit DescriptionTile(double width);
    ~DescriptionTile() override;

    bool isNeed() const override;
    double getHeight() const override;
    void onShow() override;
    void updateLang() override;

    const std::shared_ptr<engine::TextField>& getTextField() const { return tfDescription; }

  private:
    void takeText();

    std::shared_ptr<engine::Quad> back;
    std::shared_ptr<engine::TextField> tfDescription;
};

}  // namespace tallyhaven
