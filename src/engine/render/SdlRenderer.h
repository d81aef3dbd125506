#pragma once
#include <memory>
#include <vector>

#include "engine/render/Renderer.h"

struct SDL_Renderer;

namespace engine {

// A target drawn by an SDL renderer (a window's, or a software one over a surface in memory).
class SdlRenderer : public Renderer {
  public:
    ~SdlRenderer() override;

    void handleDeviceReset() override;
    int numUploadedTextures() const override;
    void flush() override;
    void clearArea(const Rect& area) override;

  protected:
    explicit SdlRenderer(SDL_Renderer* renderer);
    // A target may draw triangles itself (vertices already in target pixels with alpha applied and
    // texture coordinates in the texture's whole image). Returns false to let SDL draw them.
    virtual bool drawDirect(const Vertex* vertices, std::size_t vertexCount, const int* indices,
                            std::size_t indexCount, const Texture* texture) {
        (void)vertices, (void)vertexCount, (void)indices, (void)indexCount, (void)texture;
        return false;
    }
    SDL_Renderer* sdlRenderer() const { return renderer_; }
    // Releases the SDL renderer's textures; call before destroying it.
    void releaseTextures();

    void targetSize(int& width, int& height) const override;
    void clearPixels(std::uint32_t color, double alpha) override;
    void fillOpaque(const Rect& area, std::uint32_t color) override;
    void drawPrepared(const Vertex* vertices, std::size_t vertexCount, const int* indices,
                      std::size_t indexCount, const Texture* texture) override;
    void setClip(bool limited, int left, int top, int width, int height) override;
    void outlineRect(const Rect& area, std::uint32_t color) override;
    void endOfFrame() override;

  private:
    struct Impl;
    SDL_Renderer* renderer_;
    std::vector<Vertex> premultipliedVertices_;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
