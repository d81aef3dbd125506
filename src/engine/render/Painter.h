#pragma once
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/display/Matrix.h"
#include "engine/display/Rect.h"
#include "engine/render/Vertex.h"

namespace engine {

class DisplayObject;
class Sprite;
class Texture;

// Set while a renderer redraws one part of a picture it kept: objects whose last drawn area (of
// that tracker generation) misses `area` are skipped, and inside each container listed in
// `startAt` the children below the given index are skipped (an opaque object above them covers
// the whole area).
struct PaintRegion {
    std::uint64_t epoch = 0;
    Rect area;
    std::vector<std::pair<const Sprite*, int>> startAt;
    // Inside each container listed in `stopAt` the children from the given index on are skipped:
    // what lies under one object is drawn, and nothing from it up.
    std::vector<std::pair<const Sprite*, int>> stopAt;
    // Whether the main layer is wholly covered (by the layer on top) and need not be drawn.
    bool skipMain = false;
};

// What display objects draw with. Vertices are given in the object's local space and transformed
// by `matrix` into the painter's target (output pixels); `alpha` multiplies every vertex's alpha.
// A texture's u/v are relative to the texture itself (a sub-texture maps them into its atlas).
class Painter {
  public:
    virtual ~Painter() = default;

    virtual void drawTriangles(const Vertex* vertices, std::size_t vertexCount, const int* indices,
                               std::size_t indexCount, const Matrix& matrix, double alpha,
                               const Texture* texture) = 0;
    // Limits drawing to the given rectangle of the target (intersected with the current limit)
    // until the matching popClipRect.
    virtual void pushClipRect(const Rect& targetRect) = 0;
    virtual void popClipRect() = 0;
    // Output pixels per unit of the layer being drawn; caches are rendered at least this sharp.
    virtual double pixelScale() const = 0;
    // The part being redrawn, or null when the whole target is drawn.
    virtual const PaintRegion* paintRegion() const { return nullptr; }
};

}  // namespace engine
