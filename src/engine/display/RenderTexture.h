#pragma once
#include <cstdint>
#include <memory>
#include <optional>

#include "engine/display/Matrix.h"
#include "engine/display/Texture.h"

namespace engine {

class DisplayObject;
class OffscreenRenderer;
class Painter;

// A texture that display objects are drawn into. It draws in software into its own pixels, so it
// needs no window, survives a lost graphics context and can be shown by any renderer as an Image.
// Size in units; `scale` pixels per unit.
class RenderTexture : public Texture {
  public:
    RenderTexture(double width, double height, double scale = 1);
    ~RenderTexture() override;

    // Draws the object into the texture with `matrix` (its own transform in its parent when none
    // is given), over what is there.
    void draw(DisplayObject& object, std::optional<Matrix> matrix = std::nullopt, double alpha = 1);
    // Fills the texture with a colour (0xRRGGBB) at an alpha; transparent by default.
    void clear(std::uint32_t color = 0x000000, double alpha = 0);
    // Changes the size (clearing the pixels).
    void resize(double width, double height, double scale);

  private:
    friend class DisplayObject;
    friend class Sprite;
    // The painter that draws into this texture's pixels (pixel space: units times scale).
    Painter& painter();
    // Copies what was drawn into the texture's pixels.
    void finish();
    OffscreenRenderer& target();
    std::unique_ptr<OffscreenRenderer> target_;
};

}  // namespace engine
