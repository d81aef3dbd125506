#include "support/Readability.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <typeinfo>
#include <vector>

#include "engine/display/ScrollContainer.h"
#include "engine/display/Sprite.h"
#include "engine/display/Stage.h"
#include "engine/display/TextField.h"
#include "engine/input/TouchEvent.h"
#include "support/LayoutCheck.h"

namespace tallyhaven::testing {

namespace {

std::string describe(const engine::DisplayObject& o, double w, double h) {
    char size[48];
    std::snprintf(size, sizeof size, " %.1f x %.1f px", w, h);
    std::string name = o.name();
    if (const auto* tf = dynamic_cast<const engine::TextField*>(&o)) name = "\"" + tf->text() + "\"";
    if (name.empty()) name = typeid(o).name();
    return name + size;
}

// Where the object takes touches on the stage: its bounds, its own touch area, and the least
// touch size the stage grows small targets to, around the middle of its bounds.
engine::Rect touchTarget(const engine::DisplayObject& o, double minimumTouchSize) {
    const auto m = o.transformationMatrixTo(nullptr);
    const auto b = m.transformRect(o.localBounds());
    auto r = b;
    if (o.touchArea()) r = r.united(m.transformRect(*o.touchArea()));
    const double w = std::max(b.width, minimumTouchSize), h = std::max(b.height, minimumTouchSize);
    return r.united({b.x + (b.width - w) / 2, b.y + (b.height - h) / 2, w, h});
}

bool inside(const engine::DisplayObject& hit, const engine::DisplayObject& object) {
    for (const engine::DisplayObject* o = &hit; o; o = o->parent())
        if (o == &object) return true;
    return false;
}

// The objects that answer touches themselves (buttons, rows, check boxes), visible all the way up.
void collectTouchables(const engine::DisplayObject& o, std::vector<const engine::DisplayObject*>& out) {
    if (!o.visible() || o.alpha() <= 0 || !o.touchable()) return;
    // A list is dragged anywhere on it; what counts is what lies in it.
    if (o.hasEventListener(engine::TouchEvent::TOUCH) && !dynamic_cast<const engine::ScrollContainer*>(&o))
        out.push_back(&o);
    if (const auto* sprite = dynamic_cast<const engine::Sprite*>(&o))
        for (const auto& child : sprite->children()) collectTouchables(*child, out);
}

}  // namespace

Readability Readability::measure(engine::Stage& stage, double cssPxPerUnit) {
    Readability r;
    const engine::Rect screen{0, 0, stage.stageWidth(), stage.stageHeight()};
    r.minTextPx = std::numeric_limits<double>::infinity();
    for (const auto* tf : LayoutCheck::seenTexts(stage, screen)) {
        const auto m = tf->transformationMatrixTo(nullptr);
        const double px = tf->fontSize() * std::hypot(m.c, m.d) * cssPxPerUnit;
        if (px < r.minTextPx) {
            r.minTextPx = px;
            r.smallestText = describe(*tf, px, px);
        }
    }

    std::vector<const engine::DisplayObject*> touchables;
    collectTouchables(stage, touchables);
    r.minTouchPx = std::numeric_limits<double>::infinity();
    constexpr double STEP = 0.25;
    for (const auto* o : touchables) {
        const auto whole = o->bounds(nullptr);
        auto b = whole.intersection(screen);
        // What a list shows of it: one half scrolled away is scrolled into view before a tap. So
        // is a target whose touch area (its own, or what the stage grows it to) the list's edge
        // cuts, where the list can scroll that way.
        const auto target = touchTarget(*o, stage.minimumTouchSize());
        bool scrolledAway = false;
        for (const engine::DisplayObject* p = o->parent(); p; p = p->parent())
            if (const auto* list = dynamic_cast<const engine::ScrollContainer*>(p)) {
                const auto view = list->transformationMatrixTo(nullptr).transformRect(
                    {0, 0, list->viewportWidth(), list->viewportHeight()});
                b = b.intersection(view);
                scrolledAway =
                    scrolledAway || (target.y < view.y - 0.5 && list->scrollY() > 0) ||
                    (target.bottom() > view.bottom() + 0.5 && list->scrollY() < list->maxScrollY());
            }
        if (b.isEmpty() || b.width < whole.width - 0.5 || b.height < whole.height - 0.5 || scrolledAway)
            continue;
        // A panel's veil or a whole list takes touches everywhere: no target to aim at.
        if (b.width * b.height > screen.width * screen.height / 4) continue;
        const engine::Point centre{b.x + b.width / 2, b.y + b.height / 2};
        auto reaches = [&](double x, double y) {
            const auto* hit = stage.hitTest({x, y});
            return hit && inside(*hit, *o);
        };
        // Only what a finger can reach: covered by nothing at its middle.
        if (!reaches(centre.x, centre.y)) continue;
        auto extent = [&](double dx, double dy) {
            double d = 0;
            while (d < screen.width && reaches(centre.x + (d + STEP) * dx, centre.y + (d + STEP) * dy))
                d += STEP;
            return d;
        };
        const double w = (extent(-1, 0) + extent(1, 0)) * cssPxPerUnit;
        const double h = (extent(0, -1) + extent(0, 1)) * cssPxPerUnit;
        if (std::min(w, h) < r.minTouchPx) {
            r.minTouchPx = std::min(w, h);
            r.smallestTouch = describe(*o, w, h) + " at " + std::to_string(int(b.x * cssPxPerUnit)) + "," +
                              std::to_string(int(b.y * cssPxPerUnit));
        }
    }
    return r;
}

}  // namespace tallyhaven::testing
