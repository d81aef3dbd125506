#include "engine/render/WebGLRenderer.h"

#include <GLES2/gl2.h>
#include <emscripten/html5.h>

#include <algorithm>

#include "engine/display/Texture.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/WebGLContext.h"

namespace engine {

namespace {
// Indices are 16 bits wide in WebGL 1.
constexpr std::size_t MAX_BATCH_VERTICES = 65535;
}  // namespace

WebGLRenderer::WebGLRenderer() {
    WebGLContext::current();  // throws when there is no context
}

WebGLRenderer::WebGLRenderer(int width, int height) : offscreen_(true), width_(width), height_(height) {
    makeFrameBuffer();
}

WebGLRenderer::~WebGLRenderer() {
    WebGLContext& gl = WebGLContext::current();
    gl.forget(this);
    if (adopted_) gl.unadopt(adopted_, this);
    if (offscreen_ && generation_ == gl.generation() && !gl.isLost()) {
        glDeleteFramebuffers(1, &frameBuffer_);
        glDeleteTextures(1, &colour_);
    }
    if (moveTexture_ && moveGeneration_ == gl.generation() && !gl.isLost())
        glDeleteTextures(1, &moveTexture_);
}

void WebGLRenderer::makeFrameBuffer() {
    WebGLContext& gl = WebGLContext::current();
    // Triangles gathered for a picture of a lost context go with it.
    vertices_.clear();
    indices_.clear();
    batchTexture_ = 0;
    generation_ = gl.generation();
    glGenTextures(1, &colour_);
    glBindTexture(GL_TEXTURE_2D, colour_);
    // Drawn from as any uploaded picture is.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glGenFramebuffers(1, &frameBuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, frameBuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour_, 0);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    gl.bindingMoved();
}

bool WebGLRenderer::adoptAsPicture(const std::shared_ptr<TextureData>& data, std::function<void()> redraw) {
    if (!offscreen_ || !data) return false;
    WebGLContext& gl = WebGLContext::current();
    if (adopted_) gl.unadopt(adopted_, this);
    adopted_ = data.get();
    redraw_ = std::move(redraw);
    gl.adopt(adopted_, this);
    return true;
}

bool WebGLRenderer::pictureLost() const {
    const WebGLContext& gl = WebGLContext::current();
    return offscreen_ && (gl.isLost() || generation_ != gl.generation());
}

unsigned WebGLRenderer::pictureTexture() {
    WebGLContext& gl = WebGLContext::current();
    if (gl.isLost()) return 0;
    if (generation_ != gl.generation()) {
        // The picture went with the old context: a blank frame buffer, drawn again by its owner.
        makeFrameBuffer();
        if (redraw_) redraw_();
    }
    return colour_;
}

void WebGLRenderer::targetSize(int& width, int& height) const {
    if (offscreen_) {
        width = width_;
        height = height_;
        return;
    }
    emscripten_get_canvas_element_size("#canvas", &width, &height);
}

void WebGLRenderer::bindTarget() {
    WebGLContext& gl = WebGLContext::current();
    if (offscreen_ && generation_ != gl.generation()) makeFrameBuffer();
    glBindFramebuffer(GL_FRAMEBUFFER, offscreen_ ? frameBuffer_ : 0);
    int w = 0, h = 0;
    targetSize(w, h);
    glViewport(0, 0, w, h);
    glUseProgram(gl.program());
    glUniform2f(gl.sizeUniform(), float(w), float(h));
    // The canvas counts rows from its bottom; a frame buffer read back row by row is kept top first.
    glUniform1f(gl.flipUniform(), offscreen_ ? -1.f : 1.f);
    applyScissor();
}

void WebGLRenderer::applyScissor() const {
    if (!limited_) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    int w = 0, h = 0;
    targetSize(w, h);
    glEnable(GL_SCISSOR_TEST);
    const int y = offscreen_ ? clip_[1] : h - clip_[1] - clip_[3];
    glScissor(clip_[0], y, clip_[2], clip_[3]);
}

void WebGLRenderer::flush() {
    WebGLContext& gl = WebGLContext::current();
    if (vertices_.empty() || gl.isLost()) {
        vertices_.clear();
        indices_.clear();
        return;
    }
    gl.activate(this);
    if (vertices_.empty()) return;  // its picture was made anew and the triangles dropped
    glBindTexture(GL_TEXTURE_2D, batchTexture_);
    gl.setPremultipliedSource(batchPremultiplied_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices_.size() * sizeof(Vertex)), vertices_.data(),
                 GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices_.size() * sizeof(std::uint16_t)),
                 indices_.data(), GL_STREAM_DRAW);
    glDrawElements(GL_TRIANGLES, GLsizei(indices_.size()), GL_UNSIGNED_SHORT, nullptr);
    vertices_.clear();
    indices_.clear();
}

void WebGLRenderer::clearPixels(std::uint32_t color, double a) {
    flush();
    WebGLContext& gl = WebGLContext::current();
    if (gl.isLost()) return;
    gl.activate(this);
    glDisable(GL_SCISSOR_TEST);
    // Blended pixels of a transparent target hold colour already multiplied by alpha.
    glClearColor(float(((color >> 16) & 0xFF) / 255.0 * a), float(((color >> 8) & 0xFF) / 255.0 * a),
                 float((color & 0xFF) / 255.0 * a), float(a));
    glClear(GL_COLOR_BUFFER_BIT);
    applyScissor();
}

void WebGLRenderer::clearArea(const Rect& area) {
    flush();
    WebGLContext& gl = WebGLContext::current();
    if (gl.isLost()) return;
    gl.activate(this);
    int w = 0, h = 0;
    targetSize(w, h);
    const int l = std::max(0, int(area.x)), t = std::max(0, int(area.y));
    const int r = std::min(w, int(area.right())), b = std::min(h, int(area.bottom()));
    if (r <= l || b <= t) return;
    glEnable(GL_SCISSOR_TEST);
    glScissor(l, offscreen_ ? t : h - b, r - l, b - t);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    applyScissor();
}

void WebGLRenderer::fillOpaque(const Rect& area, std::uint32_t color) {
    flush();
    WebGLContext& gl = WebGLContext::current();
    if (gl.isLost()) return;
    gl.activate(this);
    int w = 0, h = 0;
    targetSize(w, h);
    const int l = std::max(0, int(area.x + 0.5)), t = std::max(0, int(area.y + 0.5));
    const int r = std::min(w, int(area.right() + 0.5)), b = std::min(h, int(area.bottom() + 0.5));
    if (r <= l || b <= t) return;
    glEnable(GL_SCISSOR_TEST);
    glScissor(l, offscreen_ ? t : h - b, r - l, b - t);
    glClearColor(((color >> 16) & 0xFF) / 255.f, ((color >> 8) & 0xFF) / 255.f, (color & 0xFF) / 255.f, 1.f);
    glClear(GL_COLOR_BUFFER_BIT);
    applyScissor();
}

void WebGLRenderer::drawPrepared(const Vertex* vertices, std::size_t vertexCount, const int* indices,
                                 std::size_t indexCount, const Texture* texture) {
    WebGLContext& gl = WebGLContext::current();
    if (gl.isLost() || vertexCount > MAX_BATCH_VERTICES) return;
    bool premultiplied = false;
    const unsigned tex = texture ? gl.textureFor(texture->data(), premultiplied) : gl.whiteTexture();
    if (tex == 0) return;
    // A render texture drawn while this batch was gathered has taken the context meanwhile.
    if (tex != batchTexture_ || vertices_.size() + vertexCount > MAX_BATCH_VERTICES) flush();
    batchTexture_ = tex;
    batchPremultiplied_ = premultiplied;
    const auto base = std::uint16_t(vertices_.size());
    vertices_.insert(vertices_.end(), vertices, vertices + vertexCount);
    if (texture == nullptr)
        for (std::size_t i = vertices_.size() - vertexCount; i < vertices_.size(); ++i)
            vertices_[i].u = vertices_[i].v = 0.5f;
    if (indices) {
        for (std::size_t i = 0; i < indexCount; ++i) indices_.push_back(std::uint16_t(base + indices[i]));
    } else {
        for (std::size_t i = 0; i < vertexCount; ++i) indices_.push_back(std::uint16_t(base + i));
    }
}

void WebGLRenderer::setClip(bool limited, int left, int top, int width, int height) {
    if (limited == limited_ &&
        (!limited || (clip_[0] == left && clip_[1] == top && clip_[2] == width && clip_[3] == height)))
        return;
    flush();
    limited_ = limited;
    clip_[0] = left, clip_[1] = top, clip_[2] = width, clip_[3] = height;
    WebGLContext& gl = WebGLContext::current();
    if (gl.isLost()) return;
    gl.activate(this);
    applyScissor();
}

void WebGLRenderer::movePixels(const Rect& area, int dy) {
    flush();
    WebGLContext& gl = WebGLContext::current();
    if (gl.isLost()) return;
    gl.activate(this);
    int w = 0, h = 0;
    targetSize(w, h);
    const int l = std::max(0, int(area.x)), r = std::min(w, int(area.right()));
    // Rows whose source lies outside the canvas have nothing to take.
    const int t = std::max({0, int(area.y), dy}), b = std::min({h, int(area.bottom()), h + dy});
    if (l >= r || t >= b || dy == 0) return;
    if (moveTexture_ == 0 || moveGeneration_ != gl.generation()) {
        glGenTextures(1, &moveTexture_);
        moveGeneration_ = gl.generation();
        glBindTexture(GL_TEXTURE_2D, moveTexture_);
        // Texel for pixel: nothing may be filtered on the way.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    glBindTexture(GL_TEXTURE_2D, moveTexture_);
    glDisable(GL_SCISSOR_TEST);
    // The source rows, counted from the canvas's bottom as GL counts them; the canvas has no alpha.
    glCopyTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, l, h - (b - dy), r - l, b - t, 0);
    // Drawn back in place of what was there: the copy's first row is the lowest.
    const float fl = float(l), ft = float(t), fr = float(r), fb = float(b);
    const Vertex quad[4] = {{fl, ft, 255, 255, 255, 255, 0, 1},
                            {fr, ft, 255, 255, 255, 255, 1, 1},
                            {fl, fb, 255, 255, 255, 255, 0, 0},
                            {fr, fb, 255, 255, 255, 255, 1, 0}};
    const std::uint16_t order[6] = {0, 1, 2, 1, 3, 2};
    gl.setPremultipliedSource(false);
    glDisable(GL_BLEND);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(sizeof quad), quad, GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(sizeof order), order, GL_STREAM_DRAW);
    glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_SHORT, nullptr);
    glEnable(GL_BLEND);
    applyScissor();
}

void WebGLRenderer::beginFrame() {
    // The canvas may have a new size since the last frame: its viewport is set again at the first
    // drawing of this one.
    flush();
    WebGLContext::current().bindingMoved();
}

void WebGLRenderer::endOfFrame() {
    flush();
    if (!offscreen_ && ++framesSinceSweep_ >= 120) {
        WebGLContext::current().sweep();
        framesSinceSweep_ = 0;
    }
}

void WebGLRenderer::handleDeviceReset() {
    vertices_.clear();
    indices_.clear();
    Renderer::handleDeviceReset();
}

int WebGLRenderer::numUploadedTextures() const {
    return WebGLContext::current().numUploads();
}

std::vector<std::uint8_t> WebGLRenderer::readRgba(bool unpremultiply) {
    flush();
    std::vector<std::uint8_t> out(std::size_t(width_) * height_ * 4, 0);
    WebGLContext& gl = WebGLContext::current();
    if (!offscreen_ || gl.isLost()) return out;
    gl.activate(this);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
    if (unpremultiply) {
        for (std::size_t i = 0; i < out.size(); i += 4) {
            const unsigned a = out[i + 3];
            if (a == 0 || a == 255) continue;
            for (int k = 0; k < 3; ++k)
                out[i + k] = std::uint8_t(std::min(255u, (out[i + k] * 255u + a / 2) / a));
        }
    }
    return out;
}

// In the browser the graphics card draws render textures, into frame buffers of their own.
std::unique_ptr<Renderer> makeRenderTextureTarget(int width, int height) {
    return std::make_unique<WebGLRenderer>(width, height);
}

}  // namespace engine
