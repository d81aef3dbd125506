#include "engine/render/WebGLContext.h"

#include <GLES2/gl2.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <stdexcept>

#include "engine/display/TextureData.h"
#include "engine/render/WebGLRenderer.h"

namespace engine {

namespace {

WebGLContext* page = nullptr;

const char* VERTEX_SHADER = R"(
attribute vec2 aPos;
attribute vec4 aColor;
attribute vec2 aUV;
uniform vec2 uSize;
uniform float uFlip;
varying vec4 vColor;
varying vec2 vUV;
void main() {
    vec2 p = aPos / uSize * 2.0 - 1.0;
    gl_Position = vec4(p.x, -p.y * uFlip, 0.0, 1.0);
    vColor = aColor;
    vUV = aUV;
})";

const char* FRAGMENT_SHADER = R"(
precision mediump float;
uniform sampler2D uTex;
uniform float uPremultiplied;
varying vec4 vColor;
varying vec2 vUV;
void main() {
    vec4 c = texture2D(uTex, vUV) * vColor;
    // A premultiplied picture leaves the blend its colour times the vertices' alpha.
    gl_FragColor = uPremultiplied > 0.5 ? vec4(c.rgb * vColor.a, c.a) : c;
})";

// One pass of the drop shadow's box blur: the alpha of 2 * uRadius + 1 texels along uStep, summed
// as whole steps of 255 and divided rounding down, as the blur in memory does, and written as
// white with its colour multiplied by that alpha. Exact sums need high precision where there is.
// The loop runs to 2 * WebGLContext::MAX_BLUR_RADIUS.
const char* BLUR_SHADER = R"(
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
uniform sampler2D uTex;
uniform vec2 uStep;
uniform float uRadius;
varying vec2 vUV;
void main() {
    float sum = 0.0;
    for (int i = 0; i <= 128; ++i) {
        if (float(i) > 2.0 * uRadius) break;
        sum += floor(texture2D(uTex, vUV + (float(i) - uRadius) * uStep).a * 255.0 + 0.5);
    }
    float a = floor((sum + 0.5) / (2.0 * uRadius + 1.0)) / 255.0;
    gl_FragColor = vec4(a);
})";

GLuint compile(GLenum kind, const char* source) {
    GLuint s = glCreateShader(kind);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    return s;
}

// A program of our vertex layout: x, y; r g b a; u, v.
GLuint link(GLuint vertexShader, const char* fragmentSource) {
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertexShader);
    glAttachShader(program, compile(GL_FRAGMENT_SHADER, fragmentSource));
    glBindAttribLocation(program, 0, "aPos");
    glBindAttribLocation(program, 1, "aColor");
    glBindAttribLocation(program, 2, "aUV");
    glLinkProgram(program);
    return program;
}

}  // namespace

bool WebGLContext::create(const char* selector) {
    EmscriptenWebGLContextAttributes attrs;
    emscripten_webgl_init_context_attributes(&attrs);
    attrs.alpha = EM_FALSE;
    attrs.depth = EM_FALSE;
    attrs.stencil = EM_FALSE;
    attrs.antialias = EM_FALSE;
    attrs.premultipliedAlpha = EM_FALSE;
    // The picture is kept between frames: a frame draws only the part that changed.
    attrs.preserveDrawingBuffer = EM_TRUE;
    attrs.majorVersion = 1;
    // The renderer draws with WebGL 1 alone; turning every extension on costs the start a long
    // while and gains it nothing.
    attrs.enableExtensionsByDefault = EM_FALSE;
    // The page's loader made the context with these attributes already (web/loader.js).
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE handle = emscripten_webgl_create_context(selector, &attrs);
    if (handle <= 0) return false;
    emscripten_webgl_make_context_current(handle);
    static WebGLContext context;
    page = &context;
    page->makeObjects();
    return true;
}

WebGLContext& WebGLContext::current() {
    if (!page) throw std::logic_error("WebGLContext: no WebGL context was made");
    return *page;
}

void WebGLContext::makeObjects() {
    const GLuint vertexShader = compile(GL_VERTEX_SHADER, VERTEX_SHADER);
    program_ = link(vertexShader, FRAGMENT_SHADER);
    // The blur draws the same vertices through the same vertex shader.
    blurProgram_ = link(vertexShader, BLUR_SHADER);
    // The browser links it while the game starts; asking anything of it now would wait for that
    // (a while, on a slow device), so its uniforms are looked up at the first blur.
    blurReady_ = false;
    glUseProgram(program_);
    sizeUniform_ = glGetUniformLocation(program_, "uSize");
    flipUniform_ = glGetUniformLocation(program_, "uFlip");
    premultipliedUniform_ = glGetUniformLocation(program_, "uPremultiplied");
    glUniform1f(premultipliedUniform_, 0.f);
    premultiplied_ = false;
    glUniform1i(glGetUniformLocation(program_, "uTex"), 0);
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    vertexCapacity_ = indexCapacity_ = 0;
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    // Our vertex: x, y as floats, r g b a as bytes, u, v as floats: 20 bytes.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 20, reinterpret_cast<void*>(0));
    glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, 20, reinterpret_cast<void*>(8));
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, 20, reinterpret_cast<void*>(12));
    glEnable(GL_BLEND);
    // As SDL blends: colour over colour by the source's alpha; alpha adds up towards opaque.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    const std::uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    active_ = nullptr;
}

void WebGLContext::activate(WebGLRenderer* renderer) {
    if (active_ == renderer) return;
    WebGLRenderer* previous = active_;
    active_ = renderer;
    if (previous) {
        // Its batch is drawn into its own target before the context turns to the new one.
        active_ = previous;
        previous->flush();
        active_ = renderer;
    }
    renderer->bindTarget();
}

void WebGLContext::forget(WebGLRenderer* renderer) {
    if (active_ == renderer) active_ = nullptr;
    forgetGathered(renderer);
}

void WebGLContext::gatherFor(WebGLRenderer* renderer) {
    if (gathering_ != renderer) sendGathered();
    gathering_ = renderer;
}

void WebGLContext::sendGathered() {
    if (!gathering_) return;
    WebGLRenderer* last = gathering_;
    gathering_ = nullptr;
    last->flush();
}

void WebGLContext::unadopt(const TextureData* data, WebGLRenderer* target) {
    auto it = targets_.find(data);
    if (it != targets_.end() && it->second == target) targets_.erase(it);
}

void WebGLContext::setPremultipliedSource(bool on) {
    if (on == premultiplied_) return;
    premultiplied_ = on;
    glUniform1f(premultipliedUniform_, on ? 1.f : 0.f);
    if (on)
        glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    else
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

unsigned WebGLContext::textureFor(const std::shared_ptr<TextureData>& data, bool& premultiplied) {
    premultiplied = false;
    if (lost_ || data->width() <= 0 || data->height() <= 0) return 0;
    if (auto it = targets_.find(data.get()); it != targets_.end()) {
        premultiplied = true;
        return it->second->pictureTexture();
    }
    if (data->isAwaiting()) {
        // Not here yet: asked for first, and drawn when it comes.
        data->need();
        return 0;
    }
    Upload& found = uploads_[data.get()];
    if (found.texture && found.version == data->version() && !found.owner.expired()) return found.texture;
    // The texture changes: what was gathered drew it as it was.
    sendGathered();
    Upload& up = uploads_[data.get()];
    if (up.owner.expired() && up.texture) {
        // A new image at the address of one that is gone.
        glDeleteTextures(1, &up.texture);
        up = Upload{};
    }
    up.owner = data;
    if (up.texture && up.version == data->version()) return up.texture;
    if (!up.texture) {
        glGenTextures(1, &up.texture);
        glBindTexture(GL_TEXTURE_2D, up.texture);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    } else {
        glBindTexture(GL_TEXTURE_2D, up.texture);
    }
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, data->width(), data->height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 data->pixels().data());
    up.version = data->version();
    return up.texture;
}

void WebGLContext::blurSilhouette(unsigned frameBuffer, unsigned colour, int width, int height, int radius,
                                  int passes) {
    if (lost_ || width <= 0 || height <= 0) return;
    radius = std::clamp(radius, 0, MAX_BLUR_RADIUS);
    // Each pass reads one texture and writes the other: this one, of the same size, lives only
    // while the blur runs.
    GLuint spare = 0, spareBuffer = 0;
    glGenTextures(1, &spare);
    glBindTexture(GL_TEXTURE_2D, spare);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glGenFramebuffers(1, &spareBuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, spareBuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, spare, 0);
    // Each texel read whole, the edge repeated beyond it.
    for (GLuint t : {spare, GLuint(colour)}) {
        glBindTexture(GL_TEXTURE_2D, t);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    glUseProgram(blurProgram_);
    if (!blurReady_) {
        blurReady_ = true;
        glUniform1i(glGetUniformLocation(blurProgram_, "uTex"), 0);
        // Frame buffers count their rows from the top, as render textures do.
        glUniform1f(glGetUniformLocation(blurProgram_, "uFlip"), -1.f);
        blurSizeUniform_ = glGetUniformLocation(blurProgram_, "uSize");
        blurStepUniform_ = glGetUniformLocation(blurProgram_, "uStep");
        blurRadiusUniform_ = glGetUniformLocation(blurProgram_, "uRadius");
    }
    glUniform2f(blurSizeUniform_, float(width), float(height));
    glUniform1f(blurRadiusUniform_, float(radius));
    glViewport(0, 0, width, height);
    glDisable(GL_SCISSOR_TEST);
    // Written as computed, not blended over what was there.
    glDisable(GL_BLEND);
    const float w = float(width), h = float(height);
    const float quad[4][5] = {{0, 0, 0, 0, 0}, {w, 0, 0, 1, 0}, {0, h, 0, 0, 1}, {w, h, 0, 1, 1}};
    // As our Vertex: x, y, four colour bytes (unused here), u, v.
    uploadVertices(quad, sizeof quad);
    for (int pass = 0; pass < passes; ++pass) {
        glBindFramebuffer(GL_FRAMEBUFFER, spareBuffer);
        glBindTexture(GL_TEXTURE_2D, colour);
        glUniform2f(blurStepUniform_, 1.f / w, 0.f);
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        glBindFramebuffer(GL_FRAMEBUFFER, frameBuffer);
        glBindTexture(GL_TEXTURE_2D, spare);
        glUniform2f(blurStepUniform_, 0.f, 1.f / h);
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    }
    glEnable(GL_BLEND);
    glBindTexture(GL_TEXTURE_2D, colour);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glDeleteFramebuffers(1, &spareBuffer);
    glDeleteTextures(1, &spare);
    // Whoever draws next binds its own target and the drawing program again.
    active_ = nullptr;
}

namespace {

void upload(GLenum target, const void* data, std::size_t bytes, std::size_t& capacity) {
    if (bytes > capacity) {
        capacity = std::max<std::size_t>(bytes, std::max<std::size_t>(2 * capacity, 64 * 1024));
        glBufferData(target, GLsizeiptr(capacity), nullptr, GL_DYNAMIC_DRAW);
    }
    glBufferSubData(target, 0, GLsizeiptr(bytes), data);
}

}  // namespace

void WebGLContext::uploadVertices(const void* data, std::size_t bytes) {
    upload(GL_ARRAY_BUFFER, data, bytes, vertexCapacity_);
}

void WebGLContext::uploadIndices(const void* data, std::size_t bytes) {
    upload(GL_ELEMENT_ARRAY_BUFFER, data, bytes, indexCapacity_);
}

void WebGLContext::sweep() {
    sendGathered();
    for (auto it = uploads_.begin(); it != uploads_.end();) {
        if (it->second.owner.expired()) {
            if (it->second.texture && !lost_) glDeleteTextures(1, &it->second.texture);
            it = uploads_.erase(it);
        } else {
            ++it;
        }
    }
}

void WebGLContext::lost() {
    if (gathering_) gathering_->dropGathered();
    lost_ = true;
    uploads_.clear();
    active_ = nullptr;
}

void WebGLContext::restored() {
    lost_ = false;
    uploads_.clear();
    ++generation_;
    makeObjects();
}

}  // namespace engine
