#pragma once
#include <cstdint>
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

// Draws with the browser's WebGL: into the page's canvas, or into a frame buffer of its own (the
// target of a render texture), whose colour texture is then drawn from directly.
//
// Every call into WebGL crosses from the game's code into the browser's, and each upload of
// vertices is a copy the browser hands to its graphics process, so drawing is gathered first:
// triangles into batches that share a texture, and the clips and fills between them as steps of
// their own, all in one array of vertices. flush() sends the whole lot at once (one upload of the
// vertices and one of the indices, then each step) at the end of a frame, when a render texture
// is complete, or when another target takes the context.
class WebGLRenderer : public Renderer {
  public:
    // The canvas of WebGLContext::create(), at its drawing-buffer size.
    WebGLRenderer();
    // A frame buffer of that many pixels.
    WebGLRenderer(int width, int height);
    ~WebGLRenderer() override;

    void present() override { flush(); }
    void flush() override;
    void clearArea(const Rect& area) override;
    void handleDeviceReset() override;
    int numUploadedTextures() const override;
    bool blurSilhouette(int radius, int passes) override;

    // Called by the context: this renderer's frame buffer, viewport and program become the GL
    // state (the clip is each step's own).
    void bindTarget();
    bool adoptAsPicture(const std::shared_ptr<TextureData>& data, std::function<void()> redraw) override;
    bool pictureLost() const override;
    // The frame buffer's colour texture, to draw the adopted picture from; made again (and the
    // picture drawn again) after a lost context.
    unsigned pictureTexture();
    // Drops what was gathered and not sent (the context went, or the target is going).
    void dropGathered();

  protected:
    void targetSize(int& width, int& height) const override;
    void clearPixels(std::uint32_t color, double alpha) override;
    void fillOpaque(const Rect& area, std::uint32_t color) override;
    void drawPrepared(const Vertex* vertices, std::size_t vertexCount, const int* indices,
                      std::size_t indexCount, const Texture* texture) override;
    void setClip(bool limited, int left, int top, int width, int height) override;
    void beginFrame() override;
    void endOfFrame() override;
    // The canvas keeps its picture: a scrolled list's pixels are copied out and drawn back
    // shifted, on the graphics card.
    bool canMovePixels() const override { return !offscreen_; }
    void movePixels(const Rect& area, int dy) override;

  private:
    // One step of what was gathered: triangles (a range of the indices, with their texture), a
    // new clip, or a fill of an area (the whole target when `limited` is false).
    struct Step {
        enum Kind : std::uint8_t { DRAW, CLIP, FILL } kind;
        bool limited = false;
        bool premultiplied = false;
        unsigned texture = 0;
        int box[4] = {0, 0, 0, 0};  // a clip or fill in GL's own rows (counted from the bottom)
        float colour[4] = {0, 0, 0, 0};
        std::size_t first = 0, count = 0;  // indices of a DRAW
    };
    void makeFrameBuffer();
    // Fills the target's pixels [left, right) x [top, bottom), cut to the target, with a colour
    // already multiplied by its alpha (0 to 1 a channel).
    void fillPixels(int left, int top, int right, int bottom, const float colour[4]);
    // The context is this renderer's to gather into: what another renderer gathered is sent first.
    void gather();
    // Closes the batch being gathered into a step.
    void closeBatch();
    // The current clip in GL's rows.
    void glBox(int left, int top, int width, int height, int box[4]) const;
    bool offscreen_ = false;
    int width_ = 0, height_ = 0;
    int boundWidth_ = -1, boundHeight_ = -1;  // the size the viewport was set for
    unsigned frameBuffer_ = 0, colour_ = 0;
    std::uint64_t generation_ = 0;
    bool limited_ = false;
    int clip_[4] = {0, 0, 0, 0};
    // The batch being gathered: its texture and where its indices begin.
    unsigned batchTexture_ = 0;
    bool batchPremultiplied_ = false;
    std::size_t batchFirst_ = 0;
    const TextureData* adopted_ = nullptr;
    std::function<void()> redraw_;
    // A picture was missing when this target last drew (TextureData::arrivals() then): once one
    // arrives, the target is drawn again.
    bool missedPicture_ = false;
    std::uint64_t missedAt_ = 0;
    bool missedPictureCame() const;
    std::vector<Vertex> vertices_;
    std::vector<std::uint16_t> indices_;
    std::vector<Step> steps_;
    int framesSinceSweep_ = 0;
    unsigned moveTexture_ = 0;  // the pixels being moved, on their way
    std::uint64_t moveGeneration_ = 0;
};

}  // namespace engine
