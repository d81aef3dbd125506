#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "engine/display/Matrix.h"
#include "engine/display/Texture.h"

namespace engine {

class DisplayObject;
class Painter;
class Renderer;

// A texture that display objects are drawn into, shown by any renderer as an Image. Drawn in
// software its pixels are in memory; in the browser the graphics card draws them into a frame
// buffer that is the texture itself, and they stay there (nothing is read back) unless
// `keepPixels` asks for them in memory too (a drop shadow blurs them on the CPU).
// Size in units; `scale` pixels per unit.
class RenderTexture : public Texture {
  public:
    RenderTexture(double width, double height, double scale = 1, bool keepPixels = false);
    ~RenderTexture() override;

    // A picture kept only on the graphics card goes with a lost graphics context: the owner's
    // routine that draws it is called again when it is next shown. Caches of the engine retake
    // themselves (isLost()).
    void setRedraw(std::function<void()> redraw) { redraw_ = std::move(redraw); }
    // True while the picture is gone with a lost graphics context and not drawn again.
    bool isLost() const;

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
    // Makes a part (in the texture's pixels) transparent, to draw it again.
    void clearPart(const Rect& part);
    // As finish, for a frame that drew only in that part.
    void finishPart(const Rect& part);
    Renderer& target();
    std::unique_ptr<Renderer> target_;
    bool keepPixels_ = false;
    bool adopted_ = false;  // the target is the picture itself
    std::function<void()> redraw_;
};

}  // namespace engine
