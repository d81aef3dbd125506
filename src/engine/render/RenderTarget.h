#pragma once
#include <memory>

namespace engine {

class Renderer;

// The target a render texture is drawn through, of that many pixels: each backend's own (the
// software rasteriser on the desktop and headless, WebGL in the browser), defined in its source.
std::unique_ptr<Renderer> makeRenderTextureTarget(int width, int height);

}  // namespace engine
