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

// A texture that display objects are drawn into, shown by any renderer as an Image. The target it
// is drawn through holds the picture itself: in software the surface in memory is the texture
// (drawn from as it is, premultiplied); in the browser the graphics card draws into a frame buffer
// that is the texture, and nothing is ever read back.
// Size in units; `scale` pixels per unit.
class RenderTexture : public Texture {
  public:
    RenderTexture(double width, double height, double scale = 1);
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
    // Turns what was drawn into its silhouette: white wherever anything was drawn, as opaque as
    // it was covered, softened by a box blur of `radius` pixels (a window of 2 * radius + 1), run
    // `passes` times along the rows and then the columns. Done where the pixels are: on the
    // graphics card in the browser, in memory otherwise.
    void blurSilhouette(int radius, int passes);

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
    bool adopted_ = false;  // the target is the picture itself
    std::function<void()> redraw_;
};

}  // namespace engine
