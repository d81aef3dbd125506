#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/display/Point.h"
#include "engine/display/Rect.h"
#include "engine/render/FrameDamage.h"
#include "engine/render/Painter.h"

struct SDL_Renderer;

namespace engine {

class DamageTracker;
class Stage;

// Draws display layers with an SDL renderer, every primitive as triangles. The main stage (its
// logical size) is fitted into the output by uniform scaling and centred, letterboxed in black
// when the output's aspect differs; its colour fills the game area. A second stage (the native
// layer, in output pixels) may be drawn on top.
//
// Textures are uploaded lazily and kept per texture until the texture is gone; after a lost
// graphics context call handleDeviceReset() and they are uploaded again as they are drawn.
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
    int numUploadedTextures() const;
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
    // Sends queued drawing to the target.
    void flush();
    void setPixelScale(double s) { pixelScale_ = s; }

  protected:
    explicit Renderer(SDL_Renderer* renderer);
    // Called at the start of every render(): a target that lost its picture calls
    // invalidatePicture() here.
    virtual void beginFrame() {}
    // A target may draw triangles itself (vertices already in target pixels with alpha applied and
    // texture coordinates in the texture's whole image). Returns false to let SDL draw them.
    virtual bool drawDirect(const Vertex* vertices, std::size_t vertexCount, const int* indices,
                            std::size_t indexCount, const Texture* texture) {
        (void)vertices, (void)vertexCount, (void)indices, (void)indexCount, (void)texture;
        return false;
    }
    // The current clip in whole target pixels [left, right) x [top, bottom); false when none.
    bool currentClip(int& left, int& top, int& right, int& bottom) const;
    SDL_Renderer* sdlRenderer() const { return renderer_; }
    // Releases the SDL renderer's textures; call before destroying it.
    void releaseTextures();

  private:
    struct Impl;
    void applyClip();
    // Draws both layers inside one rectangle of the target, over what is there.
    void drawArea(Stage& main, Stage* overlay, const Rect& area, const PaintRegion* region);
    // Where an area of that size lands when fitted, centred, into the output, and its scale.
    void fitToOutput(double width, double height, Rect& area, double& scale) const;
    SDL_Renderer* renderer_;
    std::unique_ptr<Impl> impl_;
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
};

}  // namespace engine
