#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/display/Point.h"
#include "engine/display/Rect.h"
#include "engine/render/FrameDamage.h"
#include "engine/render/Painter.h"

namespace engine {

class DamageTracker;
class Stage;
class TextureData;

// Draws display layers into a target, every primitive as triangles. The main stage (its logical
// size) is fitted into the output by uniform scaling and centred, letterboxed in black when the
// output's aspect differs; its colour fills the game area. A second stage (the native layer, in
// output pixels) may be drawn on top.
//
// This class does the fitting, the transforms and the clip stack; a target (SDL's renderers, the
// browser's WebGL) fills the pixels. Targets upload textures lazily and keep them per texture
// until the texture is gone; after a lost graphics context call handleDeviceReset() and they are
// uploaded again as they are drawn.
//
// With damage tracking on, the target keeps its picture between frames and a frame draws again
// only the rectangles where something changed (lastDamage()); a frame where nothing changed draws
// nothing. A renderer without it draws every frame whole and leaves the display objects' tracking
// alone, so a second renderer (a screenshot of a window) may draw the same stages.
class Renderer : public Painter {
  public:
    ~Renderer() override;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    void render(Stage& main, Stage* overlay = nullptr);
    // Shows the finished frame (a window's back buffer); nothing for an offscreen target.
    virtual void present() {}

    void setDamageTracking(bool on);
    bool damageTracking() const { return tracker_ != nullptr; }
    // What the last render() drew: whole, some rectangles, or nothing.
    const FrameDamage& lastDamage() const { return lastDamage_; }
    // The next frame is drawn whole (the kept picture was lost or is stale).
    void invalidatePicture();
    // Outlines each frame's damaged rectangles, for tuning views (erased again the frame after).
    void setShowDamage(bool on) { showDamage_ = on; }
    bool showsDamage() const { return showDamage_; }
    const PaintRegion* paintRegion() const override { return region_; }

    int outputWidth() const;
    int outputHeight() const;
    // Where the main stage's area lands in output pixels, and its scale (pixels per unit), as of
    // the last render() (or for a stage of that size, with fitViewport).
    const Rect& viewport() const { return viewport_; }
    double viewportScale() const { return viewportScale_; }
    void fitViewport(double stageWidth, double stageHeight);
    // Maps an output pixel position to the main stage's units.
    Point outputToStage(double px, double py) const;
    // And back: where a point of the main stage lands in output pixels.
    Point stageToOutput(double x, double y) const;
    // The native layer is laid out in the device's pixels; when the output has another size (a
    // resized window) it is fitted to the output as the main stage is. Maps an output pixel
    // position to that layer's units.
    Point outputToNative(double nativeWidth, double nativeHeight, double px, double py) const;

    // Forgets every uploaded texture (the graphics context was lost or reset) and the kept picture.
    virtual void handleDeviceReset();
    virtual int numUploadedTextures() const { return 0; }
    // Triangle batches sent in the last render().
    int drawCallsLastFrame() const { return drawCallsLastFrame_; }

    void drawTriangles(const Vertex* vertices, std::size_t vertexCount, const int* indices,
                       std::size_t indexCount, const Matrix& matrix, double alpha,
                       const Texture* texture) override;
    void pushClipRect(const Rect& targetRect) override;
    void popClipRect() override;
    double pixelScale() const override { return pixelScale_; }

    // Clears the whole target (0xRRGGBB, alpha 0..1) and forgets the clip stack.
    void clearTarget(std::uint32_t color, double alpha);
    // Makes an area of the target (whole pixels) transparent, whatever the clip.
    virtual void clearArea(const Rect& area) = 0;
    // Sends queued drawing to the target.
    virtual void flush() {}
    void setPixelScale(double s) { pixelScale_ = s; }
    // The target's pixels as RGBA bytes, for targets that can give them back (render textures).
    // Blending into a transparent target leaves colour multiplied by alpha; unpremultiply divides
    // it out again (straight alpha, as textures hold).
    virtual std::vector<std::uint8_t> readRgba(bool unpremultiply);
    // Reads only a part (whole pixels) into `pixels`, which holds the whole target as readRgba
    // gives it; a target that cannot read a part reads it all.
    virtual void readRgbaPart(std::vector<std::uint8_t>& pixels, const Rect& part, bool unpremultiply) {
        (void)part;
        pixels = readRgba(unpremultiply);
    }
    // A target that keeps its pixels where they are drawn (a frame buffer on the graphics card)
    // may become the picture of `data` itself: renderers then draw `data` straight from it, and
    // nothing is read back. When the graphics context loses that picture, `redraw` is called as
    // the texture is next drawn, to draw it again. False when the pixels must be read back.
    virtual bool adoptAsPicture(const std::shared_ptr<TextureData>& data, std::function<void()> redraw) {
        (void)data, (void)redraw;
        return false;
    }
    // True while an adopted picture is gone with a lost graphics context.
    virtual bool pictureLost() const { return false; }
    // Turns the target's picture into its silhouette: white wherever anything was drawn, as
    // opaque as it was covered, that coverage softened by a box blur of `radius` pixels (a window
    // of 2 * radius + 1, the edges repeated outwards, each result rounded down to a whole step of
    // 255), run `passes` times along the rows and then along the columns. Render texture targets
    // do it where their pixels are; others return false.
    virtual bool blurSilhouette(int radius, int passes) {
        (void)radius, (void)passes;
        return false;
    }

  protected:
    Renderer();
    // Called at the start of every render(): a target that lost its picture calls
    // invalidatePicture() here.
    virtual void beginFrame() {}
    // What a target does. Its size in pixels.
    virtual void targetSize(int& width, int& height) const = 0;
    // Fills the whole target, clip or not; colour and alpha as clearTarget's.
    virtual void clearPixels(std::uint32_t color, double alpha) = 0;
    // Fills an area with an opaque colour, replacing what is there.
    virtual void fillOpaque(const Rect& area, std::uint32_t color) = 0;
    // Draws triangles whose vertices are in target pixels with the alpha applied and texture
    // coordinates in the texture's whole image; within the current clip.
    virtual void drawPrepared(const Vertex* vertices, std::size_t vertexCount, const int* indices,
                              std::size_t indexCount, const Texture* texture) = 0;
    // Limits drawing to whole pixels [left, left + width) x [top, top + height); none when !limited.
    virtual void setClip(bool limited, int left, int top, int width, int height) = 0;
    // A target that can shift a part of its kept picture says so; moves are then given to
    // movePixels: the pixels that land in `area` (whole pixels, inside the target) come from `dy`
    // rows above it (below it when dy is negative).
    virtual bool canMovePixels() const { return false; }
    virtual void movePixels(const Rect& area, int dy) { (void)area, (void)dy; }
    // Draws the outline of a rectangle in an opaque colour, over everything (the damage shown).
    virtual void outlineRect(const Rect& area, std::uint32_t color) { (void)area, (void)color; }
    // Called at the end of every render(): a chance to drop the uploads of textures now gone.
    virtual void endOfFrame() {}
    // A target whose pixels can be copied out and put back, a rectangle of whole pixels at a time,
    // keeps what lies under a fading picture: each frame of the fade then puts that back and draws
    // only the picture and what is over it.
    virtual bool canKeepPixels() const { return false; }
    virtual void copyPixels(const Rect& area, std::vector<std::uint32_t>& out) { (void)area, out.clear(); }
    virtual void putPixels(const Rect& area, const std::vector<std::uint32_t>& pixels) {
        (void)area, (void)pixels;
    }

    // The current clip in whole target pixels [left, right) x [top, bottom); false when none.
    bool currentClip(int& left, int& top, int& right, int& bottom) const;

  private:
    void applyClip();
    // Draws both layers inside one rectangle of the target, over what is there, with the layers'
    // matrices of this frame (`nativeScale` is the native layer's scale in `native`).
    void drawArea(Stage& main, Stage* overlay, const Rect& area, const PaintRegion* region,
                  const Matrix& base, const Matrix& native, double nativeScale, bool background = true);
    // Draws a rectangle where only one picture faded, over what lies under it (kept, or drawn and
    // kept now).
    void drawFading(Stage& main, Stage* overlay, const Rect& area, const DisplayObject& picture,
                    const Matrix& base, const Matrix& native, double nativeScale);
    // Where an area of that size lands when fitted, centred, into the output, and its scale.
    void fitToOutput(double width, double height, Rect& area, double& scale) const;
    std::vector<Vertex> scratch_;
    std::vector<Rect> clips_;
    bool clipEmpty_ = false;
    Rect viewport_;
    double viewportScale_ = 1;
    double pixelScale_ = 1;
    int drawCalls_ = 0;
    int drawCallsLastFrame_ = 0;
    std::unique_ptr<DamageTracker> tracker_;
    FrameDamage lastDamage_;
    const PaintRegion* region_ = nullptr;
    bool showDamage_ = false;
    std::vector<Rect> outlined_;  // the outlines drawn last frame, to erase
    // What lies under fading pictures, where it was drawn; true while nothing else changes there.
    struct KeptUnder {
        std::weak_ptr<const DisplayObject> picture;
        Rect area;
        std::vector<std::uint32_t> pixels;
    };
    std::vector<KeptUnder> keptUnder_;
};

}  // namespace engine
