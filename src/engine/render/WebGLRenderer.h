#pragma once
#include <cstdint>
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

// Draws with the browser's WebGL: into the page's canvas, or into a frame buffer of its own (the
// target of a render texture), whose colour texture is then drawn from directly. Triangles are
// gathered into batches that share a texture and a clip, and sent when either changes or the
// frame ends.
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
    std::vector<std::uint8_t> readRgba(bool unpremultiply) override;

    // Called by the context: this renderer's frame buffer, viewport and clip become the GL state.
    void bindTarget();
    bool adoptAsPicture(const std::shared_ptr<TextureData>& data, std::function<void()> redraw) override;
    bool pictureLost() const override;
    // The frame buffer's colour texture, to draw the adopted picture from; made again (and the
    // picture drawn again) after a lost context.
    unsigned pictureTexture();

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
    void makeFrameBuffer();
    void applyScissor() const;
    bool offscreen_ = false;
    int width_ = 0, height_ = 0;
    unsigned frameBuffer_ = 0, colour_ = 0;
    std::uint64_t generation_ = 0;
    bool limited_ = false;
    int clip_[4] = {0, 0, 0, 0};
    unsigned batchTexture_ = 0;
    bool batchPremultiplied_ = false;
    const TextureData* adopted_ = nullptr;
    std::function<void()> redraw_;
    std::vector<Vertex> vertices_;
    std::vector<std::uint16_t> indices_;
    int framesSinceSweep_ = 0;
    unsigned moveTexture_ = 0;  // the pixels being moved, on their way
    std::uint64_t moveGeneration_ = 0;
};

}  // namespace engine
