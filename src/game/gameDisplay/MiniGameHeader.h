#pragma once
#include <memory>
#include <string>

#include "engine/display/Sprite.h"

namespace engine {
class Image;
class TextField;
}  // namespace engine

namespace tallyhaven {

// The title bar of a mini-game panel: its header picture, the game's icon at the left and the
// title across the bar. Not touchable: the bar only shows.
class MiniGameHeader : public engine::Sprite {
  public:
    static constexpr double TITLE_SIZE = 18;

    MiniGameHeader(const std::string& headerPicture, const std::string& iconPicture);
    ~MiniGameHeader() override;

    void setTitle(const std::string& title);
    // A wider bar for a wider body: the picture's two halves at its ends, its plain middle
    // stretched between them, so the corners and the sparkles keep their shapes.
    void widenTo(double width);
    const std::shared_ptr<engine::TextField>& getTitle() const { return tfTitle; }

  private:
    std::shared_ptr<engine::Image> picture;
    std::shared_ptr<engine::TextField> tfTitle;
};

}  // namespace tallyhaven
