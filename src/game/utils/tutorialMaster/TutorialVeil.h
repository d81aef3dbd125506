#pragma once
#include <optional>

#include "engine/display/Rect.h"
#include "engine/display/Shape.h"

namespace tallyhaven {

// The black veil of the tutorial overlay. It dims a fixed area and catches every touch on it,
// except inside its hole: there the hit test finds nothing, so the touch falls through to what
// lies below the overlay.
class TutorialVeil : public engine::Shape {
  public:
    TutorialVeil(double width, double height);

    // Redraws the veil at that opacity over the whole area, leaving the hole (clipped to the area)
    // undimmed. With no hole, or one that misses the area, the whole area is dimmed.
    void fill(double alpha, std::optional<engine::Rect> hole = std::nullopt);

    double getFillAlpha() const { return fillAlpha; }
    // The hole as drawn, already clipped to the area.
    const std::optional<engine::Rect>& getHole() const { return hole; }

    DisplayObject* hitTest(engine::Point local) override;

  private:
    double areaWidth;
    double areaHeight;
    double fillAlpha = 0;
    std::optional<engine::Rect> hole;
};

}  // namespace tallyhaven
