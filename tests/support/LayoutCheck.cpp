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
    std::unique_ptr<char, void (*)(void*)> pretty(abi::__cxa_demangle(raw, nullptr, nullptr, &status),
                                                  std::free);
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

// A clip laid over a subtree: by a scroll container's viewport, a sprite's clip rectangle or
// circle (the circle's bounding square).
struct Clip {
    const DisplayObject* by;
    engine::Rect rect;
    bool scrolls;               // a scroll container: its content moves up and down under it
    const DisplayObject* area;  // the outermost area inside it, over the text, if any
};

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
               const std::string& path, const std::vector<Clip>& clips = {}, double alpha = 1) {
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
            addText(*tf, clip, area, free, here, clips);
            return;
        }
        const auto* sprite = dynamic_cast<const engine::Sprite*>(&o);
        if (!sprite) return;
        // The clips over the children: a copy only where this sprite adds one or is the first
        // area inside one.
        std::optional<std::vector<Clip>> own;
        auto mine = [&]() -> std::vector<Clip>& { return own ? *own : own.emplace(clips); };
        if (o.layoutMark() == Mark::AREA) {
            area = &o;
            for (std::size_t i = 0; i < clips.size(); ++i)
                if (!clips[i].area) mine()[i].area = &o;
        }
        const auto toGlobal = o.transformationMatrixTo(nullptr);
        auto add = [&](const engine::Rect& local, bool scrolls) {
            const auto r = toGlobal.transformRect(local);
            clip = cut(clip, r);
            mine().push_back({&o, r, scrolls, nullptr});
        };
        // A scroll container clips to its viewport itself.
        if (const auto* scroll = dynamic_cast<const engine::ScrollContainer*>(&o))
            add({0, 0, scroll->viewportWidth(), scroll->viewportHeight()}, true);
        else if (sprite->clipRect())
            add(*sprite->clipRect(), false);
        if (const auto& c = sprite->clipCircle())
            add({c->x - c->radius, c->y - c->radius, 2 * c->radius, 2 * c->radius}, false);
        for (const auto& child : sprite->children())
            visit(*child, clip, area, free, here, own ? *own : clips, alpha);
    }

    std::vector<const engine::TextField*> seen() const {
        std::vector<const engine::TextField*> fields;
        for (const auto& t : texts) fields.push_back(t.field);
        return fields;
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

    // Where a clip above cuts a text it shows: a fault unless the text's row or area is cut on the
    // same side too (a row half scrolled out of its list, a tile sliding in under a mask), or,
    // with no area inside a scroll container, unless the cut is at the top or bottom, where the
    // content is merely scrolled away. Nothing scrolls sideways.
    std::optional<std::string> cutBy(const engine::Rect& drawn, const std::vector<Clip>& clips) {
        for (const auto& c : clips) {
            const std::optional<engine::Rect> owner = c.area ? std::optional(areaRect(c.area)) : std::nullopt;
            auto past = [](const engine::Rect& r, const engine::Rect& clip, int side) {
                switch (side) {
                    case 0:
                        return clip.x - r.x;
                    case 1:
                        return r.right() - clip.right();
                    case 2:
                        return clip.y - r.y;
                    default:
                        return r.bottom() - clip.bottom();
                }
            };
            for (int side = 0; side < 4; ++side) {
                if (past(drawn, c.rect, side) <= LayoutCheck::TOLERANCE) continue;
                const bool scrolledAway =
                    owner ? past(*owner, c.rect, side) > LayoutCheck::TOLERANCE : c.scrolls && side >= 2;
                if (!scrolledAway) return "text cut by " + label(*c.by) + " " + describe(c.rect);
            }
        }
        return std::nullopt;
    }

    void addText(const engine::TextField& tf, std::optional<engine::Rect> clip, const DisplayObject* area,
                 bool free, const std::string& path, const std::vector<Clip>& clips) {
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
        if (const auto fault = cutBy(t.drawn, clips)) faultsFound.push_back(*fault + ": " + name(t));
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
                if (i.y <= v.y + LayoutCheck::TOLERANCE)
                    v = {v.x, i.bottom(), v.width, v.bottom() - i.bottom()};
                else if (i.bottom() >= v.bottom() - LayoutCheck::TOLERANCE)
                    v = {v.x, v.y, v.width, i.y - v.y};
            } else if (fullHeight) {  // a band to the left or right
                if (i.x <= v.x + LayoutCheck::TOLERANCE)
                    v = {i.right(), v.y, v.right() - i.right(), v.height};
                else if (i.right() >= v.right() - LayoutCheck::TOLERANCE)
                    v = {v.x, v.y, i.x - v.x, v.height};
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
            const auto local =
                toLocal.transformRect(under).intersection({0, 0, texture->width(), texture->height()});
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

std::vector<const engine::TextField*> LayoutCheck::seenTexts(const engine::DisplayObject& root,
                                                             const engine::Rect& screen) {
    Walker walker(screen);
    walker.visit(root, screen, nullptr, false, "");
    return walker.seen();
}

std::string LayoutCheck::report(const engine::DisplayObject& root, const engine::Rect& screen) {
    std::string all;
    for (const auto& f : faults(root, screen)) all += f + "\n";
    return all;
}

}  // namespace tallyhaven::testing
