#pragma once
#include "engine/render/SdlRenderer.h"

struct SDL_Texture;
struct SDL_Window;

namespace engine {

// Draws into a window: a GPU renderer with vsync where one is present, else SDL's software
// renderer. Throws std::runtime_error when neither can be made.
//
// Frames are drawn into a texture of the window's size that keeps its picture between frames, so a
// frame draws only what changed; presenting copies it to the window. A new window size, a lost
// graphics context or a full-screen toggle makes the texture anew and the frame is drawn whole.
class WindowRenderer : public SdlRenderer {
  public:
    explicit WindowRenderer(SDL_Window* window);
    ~WindowRenderer() override;

    void present() override;
    void handleDeviceReset() override;
    bool isAccelerated() const { return accelerated_; }
    // True when the graphics "card" is a rasteriser on the processor (no GPU): drawing through it
    // costs more than drawing in memory ourselves.
    bool isSoftwareGl() const { return softwareGl_; }
    // False when the window has no texture to keep its picture in (every frame is then whole).
    bool keepsPicture() const { return target_ != nullptr; }

  protected:
    void beginFrame() override;

  private:
    void dropTarget();
    bool accelerated_ = false;
    bool softwareGl_ = false;
    SDL_Texture* target_ = nullptr;
    int targetWidth_ = 0, targetHeight_ = 0;
    bool targetFailed_ = false;
};

}  // namespace engine
