#pragma once
#include <cstdint>
#include <memory>

#include "engine/display/Sprite.h"

namespace engine {
class Image;
class TextField;
}  // namespace engine

namespace tallyhaven {

// A number of stars: the star, "x" 4 units after it and the number, larger, right after the "x".
// It reads 5 until changeNum is called.
class StarPrize : public engine::Sprite {
  public:
    static constexpr double STAR_SCALE = 0.75;
    static constexpr double X_GAP = 4;

    explicit StarPrize(std::uint32_t color = 0x4A4A4A);
    ~StarPrize() override;

    void changeNum(int num);

    const std::shared_ptr<engine::TextField>& getNumField() const { return tfNum; }

  private:
    void layOut();

    std::shared_ptr<engine::Image> star;
    std::shared_ptr<engine::TextField> tfX;
    std::shared_ptr<engine::TextField> tfNum;
};

}  // namespace tallyhaven
