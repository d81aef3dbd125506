#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>

namespace engine {

class TextureData;
class WebGLRenderer;

// The page's one WebGL context, shared by the canvas and every render texture: the shader, the
// vertex buffers and the uploaded textures live here once. A renderer that draws makes itself the
// active one first, so a render texture drawn in the middle of a frame sends the frame's pending
// triangles before it takes the context, and the frame takes it back afterwards.
class WebGLContext {
  public:
    // Makes the context of the canvas found by `selector` (a CSS selector, "#canvas"); false when
    // the browser gives no WebGL.
    static bool create(const char* selector);
    // The context made by create(); throws std::logic_error before.
    static WebGLContext& current();

    void activate(WebGLRenderer* renderer);
    void forget(WebGLRenderer* renderer);
    // One renderer at a time gathers drawing to send later (WebGLRenderer): one that starts
    // makes the last one send its own first, so everything reaches GL in the order it was drawn.
    void gatherFor(WebGLRenderer* renderer);
    void forgetGathered(WebGLRenderer* renderer) {
        if (gathering_ == renderer) gathering_ = nullptr;
    }
    // What was gathered is sent now (before a texture changes or goes, which it may draw from).
    void sendGathered();
    // The frame buffer binding was changed behind the active renderer's back: whoever draws next
    // binds its own target again.
    void bindingMoved() { active_ = nullptr; }
    // The texture of an image, uploaded again when its pixels changed; 0 when it cannot be made.
    // An image whose picture is a render texture's frame buffer is drawn from that, and its colour
    // is already multiplied by its alpha (`premultiplied`).
    unsigned textureFor(const std::shared_ptr<TextureData>& data, bool& premultiplied);
    // A render texture's target becomes the picture of an image, until unadopt.
    void adopt(const TextureData* data, WebGLRenderer* target) { targets_[data] = target; }
    void unadopt(const TextureData* data, WebGLRenderer* target);
    // How the batch about to be drawn blends: straight alpha (uploaded pictures) or premultiplied.
    void setPremultipliedSource(bool on);
    unsigned whiteTexture() const { return white_; }
    unsigned program() const { return program_; }
    int sizeUniform() const { return sizeUniform_; }
    int flipUniform() const { return flipUniform_; }
    unsigned vertexBuffer() const { return vertexBuffer_; }
    unsigned indexBuffer() const { return indexBuffer_; }
    // Puts vertices (indices) into the one vertex (index) buffer, from its start: its storage is
    // made once and grown when too small, rather than made anew at every upload.
    void uploadVertices(const void* data, std::size_t bytes);
    void uploadIndices(const void* data, std::size_t bytes);
    // Rises each time the context was made again after a loss: render textures make their frame
    // buffers again when they see a new one.
    std::uint64_t generation() const { return generation_; }
    // The browser took the context away; every GL object is gone.
    void lost();
    // It gave it back: the shader and buffers are made again, textures upload as they are drawn.
    void restored();
    bool isLost() const { return lost_; }
    // The drop shadow's blur, in place, of a frame buffer and its colour texture of that size
    // (Renderer::blurSilhouette says what it makes). A radius beyond MAX_BLUR_RADIUS blurs as that.
    static constexpr int MAX_BLUR_RADIUS = 64;
    void blurSilhouette(unsigned frameBuffer, unsigned colour, int width, int height, int radius, int passes);
    // Drops the uploads of images no longer alive.
    void sweep();
    int numUploads() const { return int(uploads_.size()); }

  private:
    struct Upload {
        std::weak_ptr<TextureData> owner;
        unsigned texture = 0;
        std::uint64_t version = 0;
    };
    WebGLContext() = default;
    void makeObjects();
    std::unordered_map<const TextureData*, Upload> uploads_;
    std::unordered_map<const TextureData*, WebGLRenderer*> targets_;
    bool premultiplied_ = false;
    int premultipliedUniform_ = -1;
    WebGLRenderer* active_ = nullptr;
    WebGLRenderer* gathering_ = nullptr;
    unsigned program_ = 0, vertexBuffer_ = 0, indexBuffer_ = 0, white_ = 0;
    std::size_t vertexCapacity_ = 0, indexCapacity_ = 0;
    int sizeUniform_ = -1, flipUniform_ = -1;
    unsigned blurProgram_ = 0;
    int blurSizeUniform_ = -1, blurStepUniform_ = -1, blurRadiusUniform_ = -1;
    bool blurReady_ = false;
    std::uint64_t generation_ = 1;
    bool lost_ = false;
};

}  // namespace engine
