#pragma once
#include <cstdint>

#include "engine/display/Sprite.h"

namespace tallyhaven {

// A container drawn as one picture: what it holds is drawn into the picture at the first draw
// after anything inside it changed, and the picture alone is drawn otherwise. Moving, fading or
// hiding the layer itself costs no new picture. Touches still reach what it holds.
class CachedLayer : public engine::Sprite {
  public:
    CachedLayer();

  protected:
    void draw(engine::Painter& painter, const engine::Matrix& matrix, double alpha) override;

  private:
    std::uint64_t drawnRevision = 0;
};

}  // namespace tallyhaven
