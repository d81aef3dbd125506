#include "engine/render/WebGLRenderer.h"

#include <GLES2/gl2.h>
#include <emscripten.h>

#include <algorithm>

#include "engine/display/Texture.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/WebGLContext.h"

namespace engine {

namespace {

// Indices are 16 bits wide in WebGL 1: what is gathered is sent before it needs more.
constexpr std::size_t MAX_VERTICES = 65535;

// clang-format off
// The canvas's drawing-buffer size, read straight from the element the page gave the game (asked
// often: every clip of the canvas counts its rows from the bottom).
EM_JS(void, web_canvas_size, (int* width, int* height), {
    const canvas = Module.canvas || document.querySelector("#canvas");
    HEAP32[width >> 2] = canvas ? canvas.width : 0;
    HEAP32[height >> 2] = canvas ? canvas.height : 0;
});
// clang-format on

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
    dropGathered();
    // What another target gathered may draw from this one's picture: it goes first.
    gl.sendGathered();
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
    dropGathered();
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

bool WebGLRenderer::missedPictureCame() const {
    return missedPicture_ && TextureData::arrivals() != missedAt_;
}

bool WebGLRenderer::pictureLost() const {
    const WebGLContext& gl = WebGLContext::current();
    return offscreen_ && (gl.isLost() || generation_ != gl.generation() || missedPictureCame());
}

unsigned WebGLRenderer::pictureTexture() {
    WebGLContext& gl = WebGLContext::current();
    if (gl.isLost()) return 0;
    if (generation_ != gl.generation()) {
        // The picture went with the old context: a blank frame buffer, drawn again by its owner.
        makeFrameBuffer();
        if (redraw_) redraw_();
    } else if (missedPictureCame() && redraw_) {
        // Drawn before one of its pictures came: drawn again, from clear, now that it is here.
        gl.sendGathered();
        clearPixels(0, 0);
        redraw_();
    }
    return colour_;
}

void WebGLRenderer::targetSize(int& width, int& height) const {
    if (offscreen_) {
        width = width_;
        height = height_;
        return;
    }
    web_canvas_size(&width, &height);
}

void WebGLRenderer::bindTarget() {
    WebGLContext& gl = WebGLContext::current();
    if (offscreen_ && generation_ != gl.generation()) makeFrameBuffer();
    glBindFramebuffer(GL_FRAMEBUFFER, offscreen_ ? frameBuffer_ : 0);
    int w = 0, h = 0;
    targetSize(w, h);
    boundWidth_ = w, boundHeight_ = h;
    glViewport(0, 0, w, h);
    glUseProgram(gl.program());
    glUniform2f(gl.sizeUniform(), float(w), float(h));
    // The canvas counts rows from its bottom; a frame buffer is kept top first, as render
    // textures are drawn from.
    glUniform1f(gl.flipUniform(), offscreen_ ? -1.f : 1.f);
}

void WebGLRenderer::glBox(int left, int top, int width, int height, int box[4]) const {
    int w = 0, h = 0;
    targetSize(w, h);
    box[0] = left;
    box[1] = offscreen_ ? top : h - top - height;
    box[2] = width;
    box[3] = height;
}

void WebGLRenderer::gather() {
    WebGLContext& gl = WebGLContext::current();
    gl.gatherFor(this);
    if (!steps_.empty()) return;
    // What is sent starts from the clip in force.
    Step clip{Step::CLIP};
    clip.limited = limited_;
    if (limited_) glBox(clip_[0], clip_[1], clip_[2], clip_[3], clip.box);
    steps_.push_back(clip);
    batchTexture_ = 0;
    batchFirst_ = indices_.size();
}

void WebGLRenderer::closeBatch() {
    if (indices_.size() > batchFirst_) {
        Step draw{Step::DRAW};
        draw.texture = batchTexture_;
        draw.premultiplied = batchPremultiplied_;
        draw.first = batchFirst_;
        draw.count = indices_.size() - batchFirst_;
        steps_.push_back(draw);
    }
    batchFirst_ = indices_.size();
}

void WebGLRenderer::dropGathered() {
    vertices_.clear();
    indices_.clear();
    steps_.clear();
    batchTexture_ = 0;
    batchFirst_ = 0;
    WebGLContext::current().forgetGathered(this);
}

void WebGLRenderer::flush() {
    WebGLContext& gl = WebGLContext::current();
    closeBatch();
    if (gl.isLost()) {
        dropGathered();
        return;
    }
    bool drawsOrFills = false;
    for (const Step& s : steps_) drawsOrFills = drawsOrFills || s.kind != Step::CLIP;
    if (!drawsOrFills) {
        dropGathered();
        return;
    }
    gl.forgetGathered(this);
    if (!offscreen_) {
        // A canvas given a new size since its target was bound needs its viewport set again.
        int w = 0, h = 0;
        targetSize(w, h);
        if (w != boundWidth_ || h != boundHeight_) gl.bindingMoved();
    }
    gl.activate(this);
    if (steps_.empty()) return;  // its picture was made anew and what was gathered dropped
    if (!vertices_.empty()) {
        gl.uploadVertices(vertices_.data(), vertices_.size() * sizeof(Vertex));
        gl.uploadIndices(indices_.data(), indices_.size() * sizeof(std::uint16_t));
    }
    // The clip as set in GL while the steps are sent, so that repeated ones cost nothing.
    bool scissor = false;
    int box[4] = {-1, -1, -1, -1};
    bool clipLimited = false;
    int clipBox[4] = {0, 0, 0, 0};
    unsigned bound = 0;
    auto setScissor = [&](bool on, const int* b) {
        if (on != scissor) {
            if (on)
                glEnable(GL_SCISSOR_TEST);
            else
                glDisable(GL_SCISSOR_TEST);
            scissor = on;
        }
        if (on && !std::equal(b, b + 4, box)) {
            glScissor(b[0], b[1], b[2], b[3]);
            std::copy(b, b + 4, box);
        }
    };
    glDisable(GL_SCISSOR_TEST);
    for (const Step& s : steps_) {
        switch (s.kind) {
            case Step::CLIP:
                clipLimited = s.limited;
                std::copy(s.box, s.box + 4, clipBox);
                break;
            case Step::FILL:
                setScissor(s.limited, s.box);
                glClearColor(s.colour[0], s.colour[1], s.colour[2], s.colour[3]);
                glClear(GL_COLOR_BUFFER_BIT);
                break;
            case Step::DRAW:
                setScissor(clipLimited, clipBox);
                if (s.texture != bound) {
                    glBindTexture(GL_TEXTURE_2D, s.texture);
                    bound = s.texture;
                }
                gl.setPremultipliedSource(s.premultiplied);
                glDrawElements(GL_TRIANGLES, GLsizei(s.count), GL_UNSIGNED_SHORT,
                               reinterpret_cast<const void*>(s.first * sizeof(std::uint16_t)));
                break;
        }
    }
    vertices_.clear();
    indices_.clear();
    steps_.clear();
    batchFirst_ = 0;
    batchTexture_ = 0;
}

void WebGLRenderer::clearPixels(std::uint32_t color, double a) {
    if (WebGLContext::current().isLost()) return;
    // Cleared whole, the target starts anew (a clip, when set, makes this a part only).
    if (!limited_) missedPicture_ = false;
    gather();
    closeBatch();
    Step fill{Step::FILL};
    // Blended pixels of a transparent target hold colour already multiplied by alpha.
    fill.colour[0] = float(((color >> 16) & 0xFF) / 255.0 * a);
    fill.colour[1] = float(((color >> 8) & 0xFF) / 255.0 * a);
    fill.colour[2] = float((color & 0xFF) / 255.0 * a);
    fill.colour[3] = float(a);
    steps_.push_back(fill);
}

void WebGLRenderer::clearArea(const Rect& area) {
    const float transparent[4] = {0, 0, 0, 0};
    fillPixels(int(area.x), int(area.y), int(area.right()), int(area.bottom()), transparent);
}

void WebGLRenderer::fillOpaque(const Rect& area, std::uint32_t color) {
    const float colour[4] = {((color >> 16) & 0xFF) / 255.f, ((color >> 8) & 0xFF) / 255.f,
                             (color & 0xFF) / 255.f, 1.f};
    fillPixels(int(area.x + 0.5), int(area.y + 0.5), int(area.right() + 0.5), int(area.bottom() + 0.5),
               colour);
}

void WebGLRenderer::fillPixels(int left, int top, int right, int bottom, const float colour[4]) {
    if (WebGLContext::current().isLost()) return;
    int w = 0, h = 0;
    targetSize(w, h);
    const int l = std::max(0, left), t = std::max(0, top), r = std::min(w, right), b = std::min(h, bottom);
    if (r <= l || b <= t) return;
    gather();
    closeBatch();
    Step fill{Step::FILL};
    fill.limited = true;
    glBox(l, t, r - l, b - t, fill.box);
    std::copy(colour, colour + 4, fill.colour);
    steps_.push_back(fill);
}

void WebGLRenderer::drawPrepared(const Vertex* vertices, std::size_t vertexCount, const int* indices,
                                 std::size_t indexCount, const Texture* texture) {
    WebGLContext& gl = WebGLContext::current();
    if (gl.isLost() || vertexCount > MAX_VERTICES) return;
    bool premultiplied = false;
    // Asked first: an upload, or a render texture drawn again, sends what was gathered before it.
    const unsigned tex = texture ? gl.textureFor(texture->data(), premultiplied) : gl.whiteTexture();
    if (tex == 0) {
        if (offscreen_ && texture && texture->data()->isAwaiting()) {
            missedPicture_ = true;
            missedAt_ = TextureData::arrivals();
        }
        return;
    }
    if (vertices_.size() + vertexCount > MAX_VERTICES) flush();
    gather();
    if (tex != batchTexture_ || premultiplied != batchPremultiplied_) {
        closeBatch();
        batchTexture_ = tex;
        batchPremultiplied_ = premultiplied;
    }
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
    limited_ = limited;
    clip_[0] = left, clip_[1] = top, clip_[2] = width, clip_[3] = height;
    // Nothing gathered yet: the first step will take the clip as it is then.
    if (steps_.empty()) return;
    closeBatch();
    Step clip{Step::CLIP};
    clip.limited = limited;
    if (limited) glBox(left, top, width, height, clip.box);
    if (steps_.back().kind == Step::CLIP)
        steps_.back() = clip;
    else
        steps_.push_back(clip);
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
    gl.uploadVertices(quad, sizeof quad);
    gl.uploadIndices(order, sizeof order);
    glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_SHORT, nullptr);
    glEnable(GL_BLEND);
    // What is sent next sets its own scissor and binds its own textures.
}

void WebGLRenderer::beginFrame() {
    flush();
}

void WebGLRenderer::endOfFrame() {
    flush();
    if (!offscreen_ && ++framesSinceSweep_ >= 120) {
        WebGLContext::current().sweep();
        framesSinceSweep_ = 0;
    }
}

void WebGLRenderer::handleDeviceReset() {
    dropGathered();
    Renderer::handleDeviceReset();
}

int WebGLRenderer::numUploadedTextures() const {
    return WebGLContext::current().numUploads();
}

bool WebGLRenderer::blurSilhouette(int radius, int passes) {
    if (!offscreen_) return false;
    flush();
    WebGLContext& gl = WebGLContext::current();
    // A picture of a lost context is made again whole by its owner.
    if (gl.isLost() || generation_ != gl.generation()) return true;
    gl.sendGathered();
    gl.blurSilhouette(frameBuffer_, colour_, width_, height_, radius, passes);
    return true;
}

// In the browser the graphics card draws render textures, into frame buffers of their own.
std::unique_ptr<Renderer> makeRenderTextureTarget(int width, int height) {
    return std::make_unique<WebGLRenderer>(width, height);
}

}  // namespace engine
