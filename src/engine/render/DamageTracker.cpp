#include "engine/render/DamageTracker.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/display/Quad.h"
#include "engine/display/Sprite.h"
#include "engine/display/Stage.h"

namespace engine {

namespace {

// Generations are unique across trackers, so areas kept by one are never taken for another's.
std::uint64_t nextEpoch() {
    static std::atomic<std::uint64_t> counter{0};
    return ++counter;
}

// Linear filtering and rounding reach a pixel or so past an object's exact bounds.
constexpr double PAD = 2;

Rect outward(const Rect& r, double pad) {
    if (r.isEmpty()) return {};
    const double l = std::floor(r.x) - pad, t = std::floor(r.y) - pad;
    return {l, t, std::ceil(r.right()) + pad - l, std::ceil(r.bottom()) + pad - t};
}

Rect inward(const Rect& r) {
    const double l = std::ceil(r.x), t = std::ceil(r.y), rr = std::floor(r.right()),
                 b = std::floor(r.bottom());
    if (rr <= l || b <= t) return {};
    return {l, t, rr - l, b - t};
}

double area(const Rect& r) {
    return r.isEmpty() ? 0 : r.width * r.height;
}

bool covers(const Rect& outer, const Rect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.right() <= outer.right() &&
           inner.bottom() <= outer.bottom();
}

// Whether clipping `whole` to `clipped` took rows off its top or bottom (what it took off its
// sides, a move along the rows does not change).
bool cutRows(const Rect& whole, const Rect& clipped) {
    if (whole.isEmpty()) return false;
    return clipped.isEmpty() || clipped.y != whole.y || clipped.height != whole.height;
}

// Whether the rows of r lie within those of outer.
bool withinRows(const Rect& outer, const Rect& r) {
    return r.isEmpty() || (r.y >= outer.y && r.bottom() <= outer.bottom());
}

Rect unite(const Rect& a, const Rect& b) {
    if (a.isEmpty()) return b;
    if (b.isEmpty()) return a;
    return a.united(b);
}

// How far the drop shadows of the object (and, for a container drawn as one picture, of what it
// holds) reach past its bounds, in its own units.
double shadowReach(const DisplayObject& o, bool deep) {
    double m = 0;
    if (const auto& s = o.dropShadow())
        m = std::max(std::abs(s->offsetX), std::abs(s->offsetY)) + 2 * std::max(0.0, s->blur) + 1;
    if (deep)
        if (const auto* sprite = dynamic_cast<const Sprite*>(&o))
            for (const auto& c : sprite->children()) m = std::max(m, shadowReach(*c, true));
    return m;
}

// The colour and opacity (0xAARRGGBB, the opacity as the renderer rounds it) of a quad drawn in
// one colour at that opacity; false for gradients.
bool flatColor(const Quad& q, double alpha, std::uint32_t& argb) {
    const std::uint32_t rgb = q.vertexColor(0) & 0xFFFFFF;
    for (int i = 1; i < 4; ++i)
        if ((q.vertexColor(i) & 0xFFFFFF) != rgb || q.vertexAlpha(i) != q.vertexAlpha(0)) return false;
    const auto corner = static_cast<std::uint8_t>(q.vertexAlpha(0) * 255 + 0.5);
    const auto a = static_cast<std::uint32_t>(corner * std::min(alpha, 1.0) + 0.5);
    argb = (a << 24) | rgb;
    return true;
}

}  // namespace

DamageTracker::DamageTracker() : epoch_(nextEpoch()) {}

void DamageTracker::add(const Rect& area, const DisplayObject* from, bool fading) {
    if (!area.isEmpty()) damage_.push_back({area, from, fading});
}

// A container whose children are drawn into one picture first (flattened, clipped by a circle or a
// turned rectangle, or casting a shadow of them all) changes as a whole.
static bool drawnAsPicture(const Sprite& s, const Matrix& m) {
    return s.isFlattened() || s.clipCircle() || (s.clipRect() && !m.isAxisAligned());
}

void DamageTracker::addDifference(const Rect& from, const Rect& without, const Rect& clip,
                                  const DisplayObject* o) {
    // The bands of `from` above and below `without`, then those left and right of it between.
    const double top = std::max(from.y, without.y), bottom = std::min(from.bottom(), without.bottom());
    const Rect bands[4] = {{from.x, from.y, from.width, top - from.y},
                           {from.x, bottom, from.width, from.bottom() - bottom},
                           {from.x, top, without.x - from.x, bottom - top},
                           {without.right(), top, from.right() - without.right(), bottom - top}};
    for (const Rect& b : bands)
        if (b.width > 0 && b.height > 0) add(outward(b, PAD).intersection(outward(clip, 0)), o);
}

void DamageTracker::refresh(DisplayObject& o, const Matrix& parent, double parentAlpha, const Rect& clip) {
    refreshWith(o, parent, parentAlpha, clip, &DamageTracker::refresh);
}

void DamageTracker::refreshWith(DisplayObject& o, const Matrix& parent, double parentAlpha, const Rect& clip,
                                Step childStep) {
    const Matrix m = o.transformationMatrix().concatenated(parent);
    const double a = parentAlpha * o.alpha_;
    o.drawn_ = {epoch_, o.revision_, {}, {}, {}, {}, 0, o.shapeRevision_, false};
    o.lookChanged_ = false;
    auto* sprite = dynamic_cast<Sprite*>(&o);
    if (sprite) {
        sprite->lostAreas_.clear();
        o.drawn_.childOffset = sprite->childOffset();
    }
    if (!o.visible_ || a <= 0 || o.scaleX_ == 0 || o.scaleY_ == 0) return;
    const double reachUnits = shadowReach(o, sprite && drawnAsPicture(*sprite, m));
    if (sprite && !drawnAsPicture(*sprite, m)) {
        Rect b = children(*sprite, m, a, clip, childStep);
        bool clipped = anyClipped(*sprite);
        if (reachUnits > 0 && !b.isEmpty()) {
            const double reach = reachUnits * m.maxScale();
            const Rect reached =
                outward({b.x - reach, b.y - reach, b.width + 2 * reach, b.height + 2 * reach}, 0);
            b = reached.intersection(outward(clip, 0));
            clipped = clipped || cutRows(reached, b);
        }
        o.drawn_.bounds = b;
        o.drawn_.clipped = clipped;
        return;
    }
    Rect p = o.paintedBounds(m);
    if (reachUnits > 0) {
        const double reach = reachUnits * m.maxScale();
        p = {p.x - reach, p.y - reach, p.width + 2 * reach, p.height + 2 * reach};
    }
    const Rect whole = outward(p, PAD);
    o.drawn_.bounds = whole.intersection(outward(clip, 0));
    o.drawn_.clipped = cutRows(whole, o.drawn_.bounds);
    if (const auto* q = dynamic_cast<const Quad*>(&o);
        q && reachUnits <= 0 && m.isAxisAligned() && flatColor(*q, a, o.drawn_.flatColor)) {
        const Rect exact = q->boundsWith(m);
        o.drawn_.flat = exact.intersection(clip);
        o.drawn_.clipped = o.drawn_.clipped || cutRows(exact, o.drawn_.flat);
    }
    if (!sprite && a >= 1 && o.isOpaque() && m.isAxisAligned()) {
        const Rect q = inward(o.boundsWith(m).intersection(clip));
        // Only large covers are worth checking everything else against.
        if (area(q) * 16 >= double(targetWidth_) * targetHeight_) {
            o.drawn_.opaque = q;
            const bool known = std::any_of(occluders_.begin(), occluders_.end(),
                                           [&](const auto& w) { return w.lock().get() == &o; });
            if (!known) occluders_.push_back(o.weak_from_this());
        }
    }
}

Rect DamageTracker::children(Sprite& s, const Matrix& m, double alpha, const Rect& clip, Step step) {
    const Rect inner = s.clipRect_ ? clip.intersection(m.transformRect(*s.clipRect_)) : clip;
    Rect b;
    for (const auto& c : s.children_) {
        (this->*step)(*c, m, alpha, inner);
        b = unite(b, c->drawn_.bounds);
    }
    return b;
}

void DamageTracker::addBefore(const Rect& area, const DisplayObject* from) {
    if (!moving_) {
        add(area, from);
        return;
    }
    // The list's content is drawn only inside its area, and its pixels there moved.
    const Rect r = area.intersection(moving_->area);
    if (r.isEmpty()) return;
    add(Rect{r.x, r.y + moving_->dy, r.width, r.height}.intersection(moving_->area), from);
}

void DamageTracker::visit(DisplayObject& o, const Matrix& parent, double parentAlpha, const Rect& clip) {
    const bool known = o.drawn_.epoch == epoch_;
    if (known && !o.lookChanged_ && o.revision_ == o.drawn_.revision) return;
    auto* sprite = dynamic_cast<Sprite*>(&o);
    const Matrix m = o.transformationMatrix().concatenated(parent);
    const double a = parentAlpha * o.alpha_;
    const bool shown = o.visible_ && a > 0 && o.scaleX_ != 0 && o.scaleY_ != 0;
    if (!known || o.lookChanged_ || !sprite || !shown || o.dropShadow_ || drawnAsPicture(*sprite, m) ||
        !(sprite->childOffset() == o.drawn_.childOffset)) {
        if (known && !o.lookChanged_ && sprite && shown && !o.dropShadow_ && !drawnAsPicture(*sprite, m) &&
            moveScrolled(*sprite, m, a, clip))
            return;
        const Rect before = known ? o.drawn_.bounds : Rect{};
        const Rect flatBefore = known ? o.drawn_.flat : Rect{};
        const std::uint32_t colorBefore = o.drawn_.flatColor;
        // A cached picture whose content only faded, in its place: its own look, place and shape
        // are as drawn (a pulse seen through a disc).
        const bool faded = known && !o.lookChanged_ && sprite && shown && !o.dropShadow_ &&
                           drawnAsPicture(*sprite, m) && o.shapeRevision_ == o.drawn_.shapeRevision &&
                           rootOf(&o) == main_;
        refresh(o, parent, parentAlpha, clip);
        // A rectangle of one colour that only grew, shrank or moved a little (a filling line):
        // the pixels both rectangles cover are the same as before, and only the rest changed.
        // Not inside a list whose pixels move: what was drawn before is no longer where it was.
        const Rect& flat = o.drawn_.flat;
        if (!moving_ && !flatBefore.isEmpty() && !flat.isEmpty() && o.drawn_.flatColor == colorBefore &&
            !flatBefore.intersection(flat).isEmpty()) {
            addDifference(flatBefore, flat, clip, &o);
            addDifference(flat, flatBefore, clip, &o);
            return;
        }
        if (moving_) {
            addBefore(before, &o);
            add(o.drawn_.bounds, &o);
            return;
        }
        const bool fading = faded && before == o.drawn_.bounds;
        add(before, &o, fading);
        add(o.drawn_.bounds, &o, fading);
        return;
    }
    for (const Rect& r : sprite->lostAreas_) addBefore(r, &o);
    sprite->lostAreas_.clear();
    o.drawn_.bounds = children(*sprite, m, a, clip, &DamageTracker::visit);
    o.drawn_.clipped = anyClipped(*sprite);
    o.drawn_.revision = o.revision_;
}

bool DamageTracker::moveScrolled(Sprite& s, const Matrix& m, double alpha, const Rect& clip) {
    // Lists of the main layer only: what lies under them is the stage's one colour and what was
    // drawn before them, all inside the game's area.
    if (!movesPixels_ || moving_ || !s.clipRect_ || rootOf(&s) != main_) return false;
    // Upright and unmirrored, moved along its own rows only, by whole pixels: the content drawn at
    // the new offset is then the old picture shifted, pixel for pixel.
    if (m.b != 0 || m.c != 0 || m.a <= 0 || m.d <= 0) return false;
    const Point now = s.childOffset(), was = s.drawn_.childOffset;
    if (now.x != was.x) return false;
    const double shift = (now.y - was.y) * m.d;
    const double whole = std::round(shift);
    if (whole == 0 || std::abs(shift - whole) > 1e-6) return false;
    // The pixels the content is drawn in, rounded as the renderer rounds its clip.
    const Rect inner = clip.intersection(m.transformRect(*s.clipRect_));
    if (inner.isEmpty()) return false;
    const double t = double(std::lround(inner.y)), b = double(std::lround(inner.bottom()));
    // Only the columns the content was drawn in hold anything to move; what it draws elsewhere
    // now is drawn as changed.
    const Rect& drawnBefore = s.drawn_.bounds;
    const double l = std::max(double(std::lround(inner.x)), std::floor(drawnBefore.x));
    const double r = std::min(double(std::lround(inner.right())), std::ceil(drawnBefore.right()));
    if (drawnBefore.isEmpty() || r <= l) return false;
    const Rect area{l, t, r - l, b - t};
    const int dy = int(whole);
    if (area.isEmpty() || std::abs(dy) >= area.height) return false;
    // Moves of one frame never share pixels, so each finds the old picture where it reads.
    for (const Move& other : moves_)
        if (!other.area.intersection(area).isEmpty()) return false;
    // Wholly under something opaque: nothing of it shows, nothing to move.
    for (const DisplayObject* o : liveOccluders_)
        if (covers(o->drawn_.opaque, area) && paintedBefore(&s, o)) return false;

    Move mv;
    mv.area = area;
    mv.dy = dy;
    mv.list = &s;
    mv.first = damage_.size();
    moving_ = &mv;
    for (const Rect& r : s.lostAreas_) addBefore(r, &s);
    s.lostAreas_.clear();
    // What did not change is taken at the new offset first: clear of the list's edges it lies
    // where it lay, moved with its pixels...
    shiftDy_ = dy;
    children(s, m, alpha, clip, &DamageTracker::shiftUnchanged);
    // ... then what changed reports where it was (as moved) and where it is now.
    s.drawn_.bounds = children(s, m, alpha, clip, &DamageTracker::visit);
    moving_ = nullptr;
    s.drawn_.clipped = anyClipped(s);
    s.drawn_.revision = s.revision_;
    s.drawn_.childOffset = now;
    // The strip that comes into view.
    add(dy > 0 ? Rect{area.x, area.y, area.width, double(dy)}
               : Rect{area.x, area.bottom() + dy, area.width, double(-dy)},
        &s);
    mv.end = damage_.size();
    moves_.push_back(mv);
    return true;
}

void DamageTracker::shiftUnchanged(DisplayObject& o, const Matrix& parent, double parentAlpha,
                                   const Rect& clip) {
    const DisplayObject::Drawn& d = o.drawn_;
    auto* sprite = dynamic_cast<Sprite*>(&o);
    if (d.epoch != epoch_ || o.lookChanged_ || o.revision_ != d.revision) {
        // Changed: visiting it takes it at the new offset; only what is inside it may be unchanged.
        if (sprite && d.epoch == epoch_)
            children(*sprite, o.transformationMatrix().concatenated(parent), parentAlpha * o.alpha_, clip,
                     &DamageTracker::shiftUnchanged);
        return;
    }
    const auto moved = [this](Rect r) {
        if (!r.isEmpty()) r.y += shiftDy_;
        return r;
    };
    // Its top and bottom cut by no clip before the move nor after it: the area it covers is the
    // same one, shifted (a move along its rows leaves what is cut off its sides as it was).
    if (!d.clipped && d.opaque.isEmpty() && withinRows(outward(clip, 0), moved(d.bounds)) &&
        withinRows(clip, moved(d.flat))) {
        shift(o);
        return;
    }
    // A container that a clip cuts: what lies inside it may still be clear of the edges.
    refreshWith(o, parent, parentAlpha, clip, &DamageTracker::shiftUnchanged);
}

bool DamageTracker::anyClipped(const Sprite& s) {
    for (const auto& c : s.children_)
        if (c->drawn_.clipped) return true;
    return false;
}

void DamageTracker::shift(DisplayObject& o) {
    DisplayObject::Drawn& d = o.drawn_;
    if (!d.bounds.isEmpty()) d.bounds.y += shiftDy_;
    if (!d.flat.isEmpty()) d.flat.y += shiftDy_;
    // What a picture holds is not walked, and lies at the old offset as everything else did.
    if (auto* sprite = dynamic_cast<Sprite*>(&o))
        for (const auto& c : sprite->children_)
            if (c->drawn_.epoch == epoch_) shift(*c);
}

void DamageTracker::addStill(const DisplayObject& o, const Move& mv) {
    if (o.drawn_.epoch != epoch_) return;
    const Rect r = o.drawn_.bounds.intersection(mv.area);
    if (r.isEmpty()) return;
    const auto* sprite = dynamic_cast<const Sprite*>(&o);
    if (sprite && !sprite->children_.empty() && !o.dropShadow_ && !sprite->isFlattened() &&
        !sprite->clipCircle()) {
        // A container lays down only what its children do: their own areas are finer.
        for (const auto& c : sprite->children_) addStill(*c, mv);
        return;
    }
    add(r, &o);
    add(Rect{r.x, r.y + mv.dy, r.width, r.height}.intersection(mv.area), &o);
}

void DamageTracker::finishMoves() {
    for (const Move& mv : moves_) {
        // Whatever else changed there was drawn in the picture that moved: its old pixels went along.
        const std::size_t n = damage_.size();
        for (std::size_t i = 0; i < n; ++i) {
            if (i >= mv.first && i < mv.end) continue;
            const Rect r = damage_[i].area.intersection(mv.area);
            if (!r.isEmpty())
                add(Rect{r.x, r.y + mv.dy, r.width, r.height}.intersection(mv.area), damage_[i].from);
        }
        // What stays in place over or under the list went along too.
        for (const DisplayObject* p = mv.list; p->parent_; p = p->parent_)
            for (const auto& sibling : p->parent_->children_)
                if (sibling.get() != p) addStill(*sibling, mv);
        if (overlay_) addStill(*overlay_, mv);
    }
}

bool DamageTracker::occluderStillCovers(const DisplayObject& o) const {
    if (o.drawn_.epoch != epoch_ || o.drawn_.opaque.isEmpty() || o.lookChanged_) return false;
    const DisplayObject* p = &o;
    for (; p->parent_; p = p->parent_) {
        const Sprite* s = p->parent_;
        // A hidden or faded container, or one drawn as a picture, was not walked into.
        if (!s->visible_ || s->alpha_ < 1 || s->isFlattened() || s->clipCircle() || s->drawn_.epoch != epoch_)
            return false;
    }
    return p == main_ || p == overlay_;
}

void DamageTracker::findLiveOccluders() {
    liveOccluders_.clear();
    std::erase_if(occluders_, [&](const std::weak_ptr<DisplayObject>& w) {
        auto o = w.lock();
        if (!o || !occluderStillCovers(*o)) return true;
        liveOccluders_.push_back(o.get());
        return false;
    });
}

const DisplayObject* DamageTracker::rootOf(const DisplayObject* o) {
    while (o->parent_) o = o->parent_;
    return o;
}

bool DamageTracker::paintedBefore(const DisplayObject* a, const DisplayObject* b) const {
    std::vector<const DisplayObject*> pa, pb;
    for (const DisplayObject* o = a; o; o = o->parent_) pa.push_back(o);
    for (const DisplayObject* o = b; o; o = o->parent_) pb.push_back(o);
    if (pa.back() != pb.back()) return pa.back() == main_ && pb.back() == overlay_;
    // Walk down from the common root to where the paths part.
    std::size_t i = pa.size(), j = pb.size();
    while (i > 0 && j > 0 && pa[i - 1] == pb[j - 1]) --i, --j;
    if (i == 0 || j == 0) return false;  // one holds the other
    const Sprite* common = pa[i - 1]->parent_;
    return common->getChildIndex(pa[i - 1]) < common->getChildIndex(pb[j - 1]);
}

FrameDamage DamageTracker::collect(Stage& main, const Matrix& mainBase, const Rect& mainClip, Stage* overlay,
                                   const Matrix& overlayBase, int targetWidth, int targetHeight) {
    const Rect target{0, 0, double(targetWidth), double(targetHeight)};
    const Rect clip = mainClip.intersection(target);
    const bool full = invalid_ || targetWidth != targetWidth_ || targetHeight != targetHeight_ ||
                      !(mainBase == mainBase_) || !(overlayBase == overlayBase_) || !(clip == mainClip_) ||
                      &main != main_ || overlay != overlay_ || main.lookChanged_ ||
                      (overlay && overlay->lookChanged_);
    targetWidth_ = targetWidth;
    targetHeight_ = targetHeight;
    mainBase_ = mainBase;
    overlayBase_ = overlayBase;
    mainClip_ = clip;
    main_ = &main;
    overlay_ = overlay;
    invalid_ = false;
    damage_.clear();
    moves_.clear();
    FrameDamage out;
    bool whole = full;
    if (!whole) {
        // The layer on top first: when it covers the whole target, the main layer is not walked at
        // all while it does, and is drawn whole again once it stops.
        if (overlay) visit(*overlay, overlayBase, 1, target);
        findLiveOccluders();
        const bool covered = std::any_of(
            liveOccluders_.begin(), liveOccluders_.end(),
            [&](const DisplayObject* o) { return rootOf(o) == overlay && covers(o->drawn_.opaque, target); });
        if (covered) {
            mainSkipped_ = true;
        } else if (mainSkipped_) {
            whole = true;
        } else {
            visit(main, mainBase, 1, clip);
            finishMoves();
        }
    }
    if (whole) {
        epoch_ = nextEpoch();
        occluders_.clear();
        damage_.clear();
        moves_.clear();
        mainSkipped_ = false;
        refresh(main, mainBase, 1, clip);
        if (overlay) refresh(*overlay, overlayBase, 1, target);
        out.full = true;
    }
    findLiveOccluders();
    if (out.full) return out;

    std::vector<Rect> rects;
    for (const Damage& d : damage_) {
        const Rect r = d.area.intersection(target);
        if (r.isEmpty()) continue;
        const bool hidden =
            std::any_of(liveOccluders_.begin(), liveOccluders_.end(), [&](const DisplayObject* o) {
                return o != d.from && covers(o->drawn_.opaque, r) && paintedBefore(d.from, o);
            });
        if (!hidden) rects.push_back(r);
    }
    mergeInto(rects);
    double total = 0;
    for (const Rect& r : rects) total += area(r);
    if (total > fullShare_ * area(target)) {
        out.full = true;
        return out;
    }
    out.fading = fadingIn(rects);
    out.rects = std::move(rects);
    for (const Move& mv : moves_) {
        const Rect& v = mv.area;
        const double d = std::abs(mv.dy);
        out.moves.push_back({{v.x, mv.dy > 0 ? v.y + d : v.y, v.width, v.height - d}, mv.dy});
    }
    return out;
}

std::vector<const DisplayObject*> DamageTracker::fadingIn(const std::vector<Rect>& rects) const {
    std::vector<const DisplayObject*> fading(rects.size(), nullptr);
    std::vector<bool> mixed(rects.size(), false);
    auto holds = [](const Rect& a, const Rect& b) {
        return a.x <= b.x && a.y <= b.y && a.right() >= b.right() && a.bottom() >= b.bottom();
    };
    for (const Damage& d : damage_) {
        for (std::size_t i = 0; i < rects.size(); ++i) {
            if (rects[i].intersection(d.area).isEmpty()) continue;
            // Anything else that touches the rectangle, even hidden, changes what lies there.
            if (!d.fading || !holds(rects[i], d.area) || (fading[i] && fading[i] != d.from))
                mixed[i] = true;
            else
                fading[i] = d.from;
        }
    }
    for (std::size_t i = 0; i < rects.size(); ++i)
        if (mixed[i]) fading[i] = nullptr;
    return fading;
}

void DamageTracker::mergeInto(std::vector<Rect>& rects) const {
    // Two rectangles become one when their union costs no more than drawing both.
    for (bool merged = true; merged;) {
        merged = false;
        for (std::size_t i = 0; i < rects.size() && !merged; ++i)
            for (std::size_t j = i + 1; j < rects.size() && !merged; ++j) {
                const Rect u = rects[i].united(rects[j]);
                if (area(u) <= area(rects[i]) + area(rects[j])) {
                    rects[i] = u;
                    rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(j));
                    merged = true;
                }
            }
    }
    // Many scattered changes: join the pair that wastes least until a few are left.
    constexpr std::size_t MOST = 8;
    while (rects.size() > MOST) {
        std::size_t bi = 0, bj = 1;
        double best = -1;
        for (std::size_t i = 0; i < rects.size(); ++i)
            for (std::size_t j = i + 1; j < rects.size(); ++j) {
                const double waste = area(rects[i].united(rects[j])) - area(rects[i]) - area(rects[j]);
                if (best < 0 || waste < best) best = waste, bi = i, bj = j;
            }
        rects[bi] = rects[bi].united(rects[bj]);
        rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(bj));
    }
}

PaintRegion DamageTracker::regionUnder(const Rect& rect, const DisplayObject& fading) const {
    PaintRegion region = regionFor(rect);
    // Every container on the way draws up to the one holding the picture; its parent stops before it.
    for (const DisplayObject* o = &fading; o->parent_; o = o->parent_)
        region.stopAt.emplace_back(o->parent_, o->parent_->getChildIndex(o) + (o == &fading ? 0 : 1));
    return region;
}

PaintRegion DamageTracker::regionFrom(const Rect& rect, const DisplayObject& fading) const {
    PaintRegion region;
    region.epoch = epoch_;
    region.area = rect;
    for (const DisplayObject* o = &fading; o->parent_; o = o->parent_)
        region.startAt.emplace_back(o->parent_, o->parent_->getChildIndex(o));
    return region;
}

PaintRegion DamageTracker::regionFor(const Rect& rect) const {
    PaintRegion region;
    region.epoch = epoch_;
    region.area = rect;
    const DisplayObject* top = nullptr;
    for (const DisplayObject* o : liveOccluders_)
        if (covers(o->drawn_.opaque, rect) && (!top || paintedBefore(top, o))) top = o;
    if (!top) return region;
    for (const DisplayObject* o = top; o->parent_; o = o->parent_)
        region.startAt.emplace_back(o->parent_, o->parent_->getChildIndex(o));
    region.skipMain = rootOf(top) == overlay_;
    return region;
}

}  // namespace engine
