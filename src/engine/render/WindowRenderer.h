#pragma once
#include "engine/render/SdlRenderer.h"

struct SDL_Window;

namespace engine {

// Draws into a window: a GPU renderer with vsync where one is present, else SDL's software
// renderer. Throws std::runtime_error when neither can be made.
class WindowRenderer : public SdlRenderer {
  public:
    explicit WindowRenderer(SDL_Window* window);
    ~WindowRenderer() override;

    void present() override;
    bool isAccelerated() const { return accelerated_; }

  private:
    bool accelerated_ = false;
};

}  // namespace engine
