#include "game/utils/tutorialMaster/TutorialVeil.h"

namespace tallyhaven {

TutorialVeil::TutorialVeil(double width, double height) : areaWidth(width), areaHeight(height) {}

void TutorialVeil::fill(double alpha, std::optional<engine::Rect> newHole) {
    fillAlpha = alpha;
    hole.reset();
    const engine::Rect area{0, 0, areaWidth, areaHeight};
    if (newHole) {
        // A hole reaching past the area (a row partly scrolled off) is cut only where it overlaps;
        // otherwise the two halves of the veil would fold over themselves.
        const engine::Rect inside = newHole->intersection(area);
        if (!inside.isEmpty()) hole = inside;
    }
    clear();
    beginFill(0x000000, alpha);
    if (!hole) {
        drawRect(0, 0, areaWidth, areaHeight);
        return;
    }
    // Two halves meeting on the diagonals from the area's corners to the hole's corners.
    const double x = hole->x, y = hole->y, r = hole->right(), b = hole->bottom();
    const double w = areaWidth, h = areaHeight;
    drawPolygon({{0, 0}, {w, 0}, {w, h}, {r, b}, {r, y}, {x, y}});
    drawPolygon({{0, 0}, {x, y}, {x, b}, {r, b}, {w, h}, {0, h}});
}

engine::DisplayObject* TutorialVeil::hitTest(engine::Point local) {
    if (!visible() || !touchable()) return nullptr;
    // The area by its edges rather than by the two halves: a point on the seam between them
    // belongs to both outlines or to neither, and must still be caught.
    if (!engine::Rect{0, 0, areaWidth, areaHeight}.contains(local)) return nullptr;
    if (hole && hole->contains(local)) return nullptr;
    return this;
}

}  // namespace tallyhaven
