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
#include "engine/display/Image.h"
#include "engine/display/ScrollContainer.h"
#include "engine/display/Sprite.h"
#include "engine/display/TextField.h"
#include "engine/display/Texture.h"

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

// The least opacity of a full-screen veil that sets what is drawn after it apart from the rest.
constexpr double VEIL_ALPHA = 0.5;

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
               const std::string& path, double alpha = 1) {
        if (!o.visible() || o.alpha() <= 0) return;
        alpha *= o.alpha();
        const std::string here = path.empty() ? label(o) : path + "/" + label(o);
        free = free || o.layoutMark() == Mark::FREE;
        if (o.layoutMark() == Mark::COVER) cover(o.bounds(nullptr));
        // A picture or a plain fill that paints every pixel of its bounds hides the texts under it.
        if (!dynamic_cast<const engine::Sprite*>(&o) && !dynamic_cast<const engine::TextField*>(&o)) {
            const auto b = o.bounds(nullptr);
            if (alpha >= 1 && o.isOpaque()) hide(clip ? b.intersection(*clip) : b);
            // A picture with see-through edges (rounded corners) still hides what lies under
            // its solid part.
            else if (const auto* image = dynamic_cast<const engine::Image*>(&o); image && alpha >= 1)
                hideUnderPicture(*image, clip ? b.intersection(*clip) : b);
            // A veil over the whole screen, dark enough to set a panel apart, ends what was there.
            if (alpha >= VEIL_ALPHA && overhang(screen, b) <= LayoutCheck::TOLERANCE) cover(b);
        }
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
        for (const auto& child : sprite->children()) visit(*child, clip, area, free, here, alpha);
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

    // What an opaque rectangle leaves of each text drawn before it: nothing when it covers the
    // text, the uncovered band when it covers the text's full width or height, else all of it.
    void hide(const engine::Rect& r) {
        if (r.isEmpty()) return;
        std::erase_if(texts, [&](Text& t) {
            const auto i = t.visible.intersection(r);
            if (i.isEmpty()) return false;
            const bool fullWidth = i.width >= t.visible.width - LayoutCheck::TOLERANCE;
            const bool fullHeight = i.height >= t.visible.height - LayoutCheck::TOLERANCE;
            if (fullWidth && fullHeight) return true;
            auto& v = t.visible;
            if (fullWidth) {  // a band above or below stays in sight
                if (i.y <= v.y + LayoutCheck::TOLERANCE) v = {v.x, i.bottom(), v.width, v.bottom() - i.bottom()};
                else if (i.bottom() >= v.bottom() - LayoutCheck::TOLERANCE) v = {v.x, v.y, v.width, i.y - v.y};
            } else if (fullHeight) {  // a band to the left or right
                if (i.x <= v.x + LayoutCheck::TOLERANCE) v = {i.right(), v.y, v.right() - i.right(), v.height};
                else if (i.right() >= v.right() - LayoutCheck::TOLERANCE) v = {v.x, v.y, i.x - v.x, v.height};
            }
            return v.isEmpty();
        });
    }

    void hideUnderPicture(const engine::Image& image, const engine::Rect& area) {
        const auto& texture = image.texture();
        if (!texture || area.isEmpty()) return;
        const auto toLocal = image.transformationMatrixTo(nullptr).inverted();
        std::erase_if(texts, [&](const Text& t) {
            const auto under = t.visible.intersection(area);
            if (under.width < t.visible.width - LayoutCheck::TOLERANCE ||
                under.height < t.visible.height - LayoutCheck::TOLERANCE)
                return false;
            const auto local = toLocal.transformRect(under).intersection({0, 0, texture->width(), texture->height()});
            return !local.isEmpty() && engine::Texture::fromTexture(texture, local)->isOpaque();
        });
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
