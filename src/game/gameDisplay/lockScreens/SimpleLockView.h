#pragma once
#include <memory>

#include "engine/display/Sprite.h"
#include "game/updateLangSystem/IObjectWithSeveralLangs.h"

namespace engine {
class Image;
class Quad;
class Shape;
class TextField;
}  // namespace engine

namespace tallyhaven {

// The dark cover of a mini-game that has not been bought yet: "Blocked", what it takes to unlock,
// and the star price with a star; once the player has the stars, a line under the price says that
// a tap unlocks the game. It only shows; the panel that owns it listens to the touches on
// it and removes it for good once the price is paid.
class SimpleLockView : public engine::Sprite, public IObjectWithSeveralLangs {
  public:
    static constexpr double DEFAULT_OPACITY = 150.0 / 255.0;
    static constexpr double TEXT_SIZE = 11.5;
    static constexpr double PRICE_SIZE = 20;

    SimpleLockView(double width, double height, int starPrice, double opacity = DEFAULT_OPACITY);
    ~SimpleLockView() override;

    void updateLang() override;
    // Covers an area of another size, its words and price placed again in it.
    void setSize(double width, double height);
    // Whether the player has the stars: shows or hides the "tap to unlock" line.
    void setAffordable(bool affordable);
    bool isAffordable() const { return affordable_; }

    const std::shared_ptr<engine::TextField>& getDescription() const { return tfDescription; }
    const std::shared_ptr<engine::Image>& getStar() const { return star; }
    const std::shared_ptr<engine::TextField>& getTapToUnlock() const { return tfTapToUnlock; }

  private:
    void place();

    double width_;
    double height_;
    std::shared_ptr<engine::Quad> background;
    // A darker plate under the words and the price, so they read over whatever the game shows.
    std::shared_ptr<engine::Shape> plate;
    std::shared_ptr<engine::TextField> tfDescription;
    std::shared_ptr<engine::TextField> tfPrice;
    std::shared_ptr<engine::Image> star;
    std::shared_ptr<engine::TextField> tfTapToUnlock;
    bool affordable_ = false;
};

}  // namespace tallyhaven
