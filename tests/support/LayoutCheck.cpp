#include "support/LayoutCheck.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <typeinfo>

#include "engine/display/DisplayObject.h"
#include "engine/display/ScrollContainer.h"
#include "engine/display/Sprite.h"
#include "engine/display/TextField.h"

namespace tallyhaven::testing {

namespace {

using engine::DisplayObject;
using Mark = DisplayObject::LayoutMark;

std::string className(const DisplayObject& o) {
    const char* raw = typeid(o).name();
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> pretty(abi::__cxa_demangle(raw, nullptr, nullptr, &status), std::free);
    std::string s = status == 0 && pretty ? pretty.get() : raw;
    const auto colon = s.rfind("::");
    return colon == std::string::npos ? s : s.substr(colon + 2);
}

std::string label(const DisplayObject& o) {
    return o.name().empty() ? className(o) : className(o) + "(" + o.name() + ")";
}

std::string describe(const engine::Rect& r) {
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "{x %.1f, y %.1f, w %.1f, h %.1f}", r.x, r.y, r.width, r.height);
    return buffer;
}

bool overlaps(const engine::Rect& a, const engine::Rect& b) {
    const auto i = a.intersection(b);
    return i.width > LayoutCheck::TOLERANCE && i.height > LayoutCheck::TOLERANCE;
}

// How far `inner` reaches out of `outer`, the largest of the four sides.
double overhang(const engine::Rect& inner, const engine::Rect& outer) {
    return std::max({outer.x - inner.x, inner.right() - outer.right(), outer.y - inner.y,
                     inner.bottom() - outer.bottom()});
}

struct Text {
    const engine::TextField* field;
    std::string path;
    engine::Rect drawn;    // the laid-out lines, global
    engine::Rect visible;  // the same inside the clips above it
    bool free;
};

class Walker {
  public:
    Walker(const engine::Rect& screen) : screen(screen) {}

    void visit(const DisplayObject& o, std::optional<engine::Rect> clip, const DisplayObject* area, bool free,
               const std::string& path) {
        if (!o.visible() || o.alpha() <= 0) return;
        const std::string here = path.empty() ? label(o) : path + "/" + label(o);
        free = free || o.layoutMark() == Mark::FREE;
        if (o.layoutMark() == Mark::COVER) cover(o.bounds(nullptr));
        if (const auto* tf = dynamic_cast<const engine::TextField*>(&o)) {
            addText(*tf, clip, area, free, here);
            return;
        }
        const auto* sprite = dynamic_cast<const engine::Sprite*>(&o);
        if (!sprite) return;
        const auto toGlobal = o.transformationMatrixTo(nullptr);
        if (const auto* scroll = dynamic_cast<const engine::ScrollContainer*>(&o))
            clip = cut(clip, toGlobal.transformRect({0, 0, scroll->viewportWidth(), scroll->viewportHeight()}));
        if (sprite->clipRect()) clip = cut(clip, toGlobal.transformRect(*sprite->clipRect()));
        if (const auto& c = sprite->clipCircle())
            clip = cut(clip, toGlobal.transformRect({c->x - c->radius, c->y - c->radius, 2 * c->radius, 2 * c->radius}));
        if (o.layoutMark() == Mark::AREA) area = &o;
        for (const auto& child : sprite->children()) visit(*child, clip, area, free, here);
    }

    std::vector<std::string> finish() {
        for (std::size_t i = 0; i < texts.size(); ++i)
            for (std::size_t j = i + 1; j < texts.size(); ++j) {
                const Text& a = texts[i];
                const Text& b = texts[j];
                if (a.free || b.free || !overlaps(a.visible, b.visible)) continue;
                faultsFound.push_back("texts overlap: " + name(a) + " and " + name(b));
            }
        return std::move(faultsFound);
    }

  private:
    static std::optional<engine::Rect> cut(std::optional<engine::Rect> clip, const engine::Rect& r) {
        return clip ? clip->intersection(r) : r;
    }

    static std::string name(const Text& t) {
        return "\"" + t.field->text() + "\" " + t.path + " " + describe(t.drawn);
    }

    // The bounds of what an area is drawn with: its pictures and shapes, not its texts (those are
    // what is checked against it). A scroll container counts as its viewport.
    static std::optional<engine::Rect> frameOf(const DisplayObject& o) {
        if (!o.visible()) return std::nullopt;
        if (dynamic_cast<const engine::TextField*>(&o)) return std::nullopt;
        if (const auto* scroll = dynamic_cast<const engine::ScrollContainer*>(&o))
            return o.transformationMatrixTo(nullptr).transformRect(
                {0, 0, scroll->viewportWidth(), scroll->viewportHeight()});
        const auto* sprite = dynamic_cast<const engine::Sprite*>(&o);
        if (!sprite) {
            const auto b = o.bounds(nullptr);
            return b.isEmpty() ? std::nullopt : std::optional(b);
        }
        std::optional<engine::Rect> all;
        for (const auto& child : sprite->children())
            if (auto b = frameOf(*child)) all = all ? all->united(*b) : *b;
        return all;
    }

    engine::Rect areaRect(const DisplayObject* area) {
        if (!area) return screen;
        auto it = areas.find(area);
        if (it == areas.end()) it = areas.emplace(area, frameOf(*area).value_or(screen)).first;
        return it->second;
    }

    void addText(const engine::TextField& tf, std::optional<engine::Rect> clip, const DisplayObject* area,
                 bool free, const std::string& path) {
        if (tf.text().find_first_not_of(" \n\t") == std::string::npos) return;
        const auto toGlobal = tf.transformationMatrixTo(nullptr);
        Text t{&tf, path, toGlobal.transformRect(tf.glyphBounds()), {}, free};
        t.visible = clip ? t.drawn.intersection(*clip) : t.drawn;
        if (t.visible.isEmpty()) return;  // scrolled or clipped out of sight
        // A box that follows its text in both directions always holds it; a fixed one must.
        if (tf.autoSize() != engine::AutoSize::BOTH_DIRECTIONS) {
            const auto box = toGlobal.transformRect({0, 0, tf.boxWidth(), tf.boxHeight()});
            if (overhang(t.drawn, box) > LayoutCheck::BOX_TOLERANCE)
                faultsFound.push_back("text leaves its box " + describe(box) + ": " + name(t));
        }
        // What a scroll viewport cuts off is scrolled away, not out of place.
        const auto owner = areaRect(area);
        if (overhang(t.visible, owner) > LayoutCheck::TOLERANCE)
            faultsFound.push_back("text leaves " + (area ? label(*area) : std::string("the screen")) + " " +
                                  describe(owner) + ": " + name(t));
        texts.push_back(std::move(t));
    }

    void cover(const engine::Rect& r) {
        std::erase_if(texts, [&](const Text& t) { return overlaps(t.visible, r); });
    }

    engine::Rect screen;
    std::vector<Text> texts;
    std::vector<std::string> faultsFound;
    std::map<const DisplayObject*, engine::Rect> areas;
};

}  // namespace

std::vector<std::string> LayoutCheck::faults(const engine::DisplayObject& root, const engine::Rect& screen) {
    Walker walker(screen);
    walker.visit(root, screen, nullptr, false, "");
    return walker.finish();
}

std::string LayoutCheck::report(const engine::DisplayObject& root, const engine::Rect& screen) {
    std::string all;
    for (const auto& f : faults(root, screen)) all += f + "\n";
    return all;
}

}  // namespace tallyhaven::testing
