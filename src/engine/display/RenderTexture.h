#pragma once
#include <cstdint>
#include <memory>
#include <optional>

#include "engine/display/Matrix.h"
#include "engine/display/Texture.h"

namespace engine {

class DisplayObject;
class Painter;
class Renderer;

// A texture that display objects are drawn into. What is drawn ends in its own pixels on the CPU
// (drawn in software, or in the browser by WebGL and read back), so it survives a lost graphics
// context and can be shown by any renderer as an Image.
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
    Renderer& target();
    std::unique_ptr<Renderer> target_;
};

}  // namespace engine
