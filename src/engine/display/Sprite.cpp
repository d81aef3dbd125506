/*
 * Keeps an ordered list of child objects and draws, measures and touch-tests them as one, through
 * a cached texture where flattening or a clip calls for it. Adding and removing run through attach
 * and detachAt, which send the events and bump the revision counters; reordering bumps them too.
 * Those counters tell boundsWith whether its remembered union still stands, and help
 * drawThroughCache judge whether its picture does. A changed picture is first offered to
 * redrawCachePart for mending and taken anew if that declines. Event listeners run in the middle
 * of adding and removing and may alter the list, so positions are searched or clamped again after
 * them.
 */
#include "engine/display/Sprite.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

#include "engine/display/BitmapFont.h"
#include "engine/display/RenderTexture.h"
#include "engine/render/Painter.h"

namespace engine {

namespace {

// How far drop shadows inside a subtree reach beyond its bounds, in the subtree's units
// (approximately: scales below the top are not followed).
double shadowMargin(const DisplayObject& o) {
    double m = 0;
    // An offset of (3, -4) with a blur of 2 gives 4 + 2 * 2 + 1 = 9 units, used on all four sides
    // whatever the shadow's direction.
    if (const auto& s = o.dropShadow())
        m = std::max(std::abs(s->offsetX), std::abs(s->offsetY)) + 2 * std::max(0.0, s->blur) + 1;
    // Nested margins are not added up: the largest single one in the subtree wins.
    if (const auto* sprite = dynamic_cast<const Sprite*>(&o))
        for (const auto& c : sprite->children()) m = std::max(m, shadowMargin(*c));
    return m;
}

// Two triangles sharing the edge 1-2, for corners listed as top left, top right, bottom left,
// bottom right.
constexpr int QUAD_INDICES[6] = {0, 1, 2, 1, 3, 2};

Rect unite(const Rect& a, const Rect& b) {
    // An empty side is passed over, so a default Rect can start a union without adding its own
    // position to it.
    if (a.isEmpty()) return b;
    if (b.isEmpty()) return a;
    return a.united(b);
}

// Where drawing the object with m may touch the target: the children's own painted areas for a
// container (text overhangs its box), with the reach of every shadow on the way.
Rect paintedArea(const DisplayObject& o, const Matrix& m) {
    Rect r;
    const auto* sprite = dynamic_cast<const Sprite*>(&o);
    if (sprite && !sprite->children().empty()) {
        // The child's own matrix comes first and m second, so all the areas meet in the target's
        // space.
        for (const auto& c : sprite->children())
            r = unite(r, paintedArea(*c, c->transformationMatrix().concatenated(m)));
        // The clips cut the children's area before this object's own shadow is added, because that
        // shadow falls outside the clip.
        if (sprite->clipRect()) r = r.intersection(m.transformRect(*sprite->clipRect()));
        if (const auto& k = sprite->clipCircle())
            r = r.intersection(
                m.transformRect({k->x - k->radius, k->y - k->radius, 2 * k->radius, 2 * k->radius}));
    } else {
        r = o.paintedBounds(m);
    }
    if (const auto& s = o.dropShadow(); s && !r.isEmpty()) {
        // The shadow is given in the object's units, so the reach is scaled to the target: offset
        // 4, blur 2 and a scale of 2 give (4 + 4 + 1) * 2 = 18 on each side.
        const double reach =
            (std::max(std::abs(s->offsetX), std::abs(s->offsetY)) + 2 * std::max(0.0, s->blur) + 1) *
            m.maxScale();
        r = {r.x - reach, r.y - reach, r.width + 2 * reach, r.height + 2 * reach};
    }
    return r;
}

// Whole pixels of a picture at `res` pixels a unit.
Rect onPixels(const Rect& area, double res) {
    // The size is measured from the corner already moved, not from the old one, so the far edge
    // stays covered. From 1.3 to 4.1 at 2 pixels a unit, the left edge becomes 1 and the width
    // ceil(3.1 * 2) / 2 = 3.5, which is 7 whole pixels.
    const double l = std::floor(area.x * res) / res, t = std::floor(area.y * res) / res;
    return {l, t, std::ceil((area.right() - l) * res) / res, std::ceil((area.bottom() - t) * res) / res};
}

// A part of a picture of w x h pixels, grown by the pixel or two that rounding and filtering reach.
Rect pixelsAround(const Rect& r, int w, int h) {
    if (r.isEmpty()) return {};
    // A span from 10.4 to 20.2 becomes 8 to 23, then is cut to the picture; one lying wholly
    // outside the picture comes back empty.
    const double l = std::max(0.0, std::floor(r.x) - 2), t = std::max(0.0, std::floor(r.y) - 2);
    const double rr = std::min(double(w), std::ceil(r.right()) + 2),
                 b = std::min(double(h), std::ceil(r.bottom()) + 2);
    if (rr <= l || b <= t) return {};
    return {l, t, rr - l, b - t};
}

// Whether anything inside a container is shown at all. Opacity does not count: a child faded out
// may be faded in again without a new picture.
bool showsAnything(const Sprite& s) {
    // A container without children, or with nothing but such containers inside, shows nothing; any
    // other visible child with a nonzero scale counts, even if it would draw no pixels.
    return std::any_of(s.children().begin(), s.children().end(), [](const auto& c) {
        if (!c->visible() || c->scaleX() == 0 || c->scaleY() == 0) return false;
        const auto* sprite = dynamic_cast<const Sprite*>(c.get());
        return !sprite || showsAnything(*sprite);
    });
}

}  // namespace

Sprite::Sprite() = default;

Sprite::~Sprite() {
    // Children are shared and may outlive the container, so their parent pointer must not be left
    // pointing at it.
    for (auto& c : children_) c->setParent(nullptr);
}

std::shared_ptr<DisplayObject> Sprite::addChild(std::shared_ptr<DisplayObject> child) {
    // For a child that is already here the index is one too high, and addChildAt lowers it to the
    // last place, so the child moves to the top.
    return addChildAt(std::move(child), numChildren());
}

std::shared_ptr<DisplayObject> Sprite::addChildAt(std::shared_ptr<DisplayObject> child, int index) {
    if (!child) throw std::invalid_argument("Cannot add a null child");
    if (index < 0) throw std::out_of_range("Invalid child index " + std::to_string(index));
    // Walks from this container up to the root. A cycle in the tree would make this walk, and the
    // recursive drawing, endless.
    for (const DisplayObject* o = this; o; o = o->parent())
        if (o == child.get())
            throw std::logic_error("A container cannot be added to itself or to its own child");
    if (child->parent() == this) {
        // Moving within the same list: the index counts without the child itself.
        const int from = getChildIndex(child.get());
        // With A, B, C, moving A to index 2 first leaves B, C and then gives B, C, A. An index
        // past the end means the last place. No events are sent, since the parent stays the same.
        const int to = std::min(index, numChildren() - 1);
        if (from != to) {
            children_.erase(children_.begin() + from);
            children_.insert(children_.begin() + to, child);
            child->lookChanged_ = true;  // what it covers, or what covers it, changed
            bumpRevisions();
        }
        return child;
    }
    // Leaving the old parent sends events whose listeners may change this list too, so the index
    // is limited to the size only afterwards.
    if (child->parent()) child->parent()->removeChild(child.get());
    attach(child, std::min<std::size_t>(static_cast<std::size_t>(index), children_.size()));
    return child;
}

void Sprite::attach(std::shared_ptr<DisplayObject> child, std::size_t index) {
    // The list, the parent and the revisions are settled before any event goes out, so a listener
    // sees the child fully in place.
    children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(index), child);
    child->setParent(this);
    child->cachedMatrix_.reset();
    child->lookChanged_ = true;
    bumpRevisions();
    if (child->hasEventListener(ADDED)) child->dispatchEventWith(ADDED);
    // The ADDED listener may already have taken the child away again; then it must not be told
    // that it reached the stage through this container.
    if (child->parent() == this && stage()) child->dispatchStageChange(ADDED_TO_STAGE);
}

std::shared_ptr<DisplayObject> Sprite::detachAt(std::size_t index) {
    // This copy keeps the child alive while listeners run and after it is erased from the list,
    // and is what the caller gets back.
    std::shared_ptr<DisplayObject> child = children_[index];
    // Both events are sent while the child is still in the list and has its parent, so listeners
    // can look at where it was.
    if (child->hasEventListener(REMOVED)) child->dispatchEventWith(REMOVED);
    if (stage()) child->dispatchStageChange(REMOVED_FROM_STAGE);
    // A listener may have moved it meanwhile.
    auto it = std::find(children_.begin(), children_.end(), child);
    // If a listener has already removed the child, that nested call did the bookkeeping, and doing
    // it again here could clear the parent it has since been given.
    if (it != children_.end()) {
        children_.erase(it);
        child->setParent(nullptr);
        // Where it was drawn must be drawn again without it.
        if (child->drawn_.epoch != 0 && !child->drawn_.bounds.isEmpty())
            lostAreas_.push_back(child->drawn_.bounds);
        // Zero stands for "not drawn", as the test above reads it, so the same area is not
        // reported again if the child is moved on before its next drawing.
        child->drawn_.epoch = 0;
        bumpRevisions();
    }
    return child;
}

std::shared_ptr<DisplayObject> Sprite::removeChild(const DisplayObject* child) {
    const int i = getChildIndex(child);
    if (i < 0) return nullptr;
    return detachAt(static_cast<std::size_t>(i));
}

std::shared_ptr<DisplayObject> Sprite::removeChildAt(int index) {
    if (index < 0 || index >= numChildren())
        throw std::out_of_range("Invalid child index " + std::to_string(index));
    return detachAt(static_cast<std::size_t>(index));
}

// Takes children from the end, so no others have to shift. The list is asked anew each time round
// because listeners may change it; a child they add meanwhile is removed as well.
void Sprite::removeChildren() {
    while (!children_.empty()) detachAt(children_.size() - 1);
}

std::shared_ptr<DisplayObject> Sprite::getChildAt(int index) const {
    if (index < 0 || index >= numChildren())
        throw std::out_of_range("Invalid child index " + std::to_string(index));
    return children_[static_cast<std::size_t>(index)];
}

int Sprite::getChildIndex(const DisplayObject* child) const {
    // Compares addresses only, so the pointer is not followed. Null gives -1, because null
    // children are refused when adding.
    for (std::size_t i = 0; i < children_.size(); ++i)
        if (children_[i].get() == child) return static_cast<int>(i);
    return -1;
}

// Stricter than addChildAt: an index equal to the number of children throws instead of meaning the
// end. The index is the final place, so moving A to 2 in A, B, C, D gives B, C, A, D.
void Sprite::setChildIndex(const DisplayObject* child, int index) {
    const int from = getChildIndex(child);
    if (from < 0) throw std::invalid_argument("Not a child of this container");
    if (index < 0 || index >= numChildren())
        throw std::out_of_range("Invalid child index " + std::to_string(index));
    if (from == index) return;
    // Holds a share of the child, since erasing could otherwise drop the last one.
    auto keep = children_[static_cast<std::size_t>(from)];
    keep->lookChanged_ = true;
    children_.erase(children_.begin() + from);
    children_.insert(children_.begin() + index, std::move(keep));
    bumpRevisions();
}

void Sprite::swapChildren(const DisplayObject* a, const DisplayObject* b) {
    const int ia = getChildIndex(a), ib = getChildIndex(b);
    if (ia < 0 || ib < 0) throw std::invalid_argument("Not a child of this container");
    std::swap(children_[static_cast<std::size_t>(ia)], children_[static_cast<std::size_t>(ib)]);
    // Both are marked, since each may now cover, or be covered by, different neighbours. Children
    // between them keep their places.
    children_[static_cast<std::size_t>(ia)]->lookChanged_ = true;
    children_[static_cast<std::size_t>(ib)]->lookChanged_ = true;
    bumpRevisions();
}

bool Sprite::contains(const DisplayObject* object) const {
    // Climbs from the object instead of searching the subtree, so the cost is the depth. Null
    // gives false.
    for (const DisplayObject* o = object; o; o = o->parent())
        if (o == this) return true;
    return false;
}

std::shared_ptr<DisplayObject> Sprite::getChildByName(const std::string& name) const {
    for (const auto& c : children_)
        if (c->name() == name) return c;
    return nullptr;
}

void Sprite::flatten() {
    flattenRequested_ = true;
    if (!cache_) cache_ = std::make_unique<ContentCache>();
    // Makes the next draw take the whole picture again, even when the container was flattened
    // before; retakeFlattened sets the milder stale mark, which allows a partial redraw.
    cache_->valid = false;
    markTransformChanged();
}

void Sprite::retakeFlattened() {
    if (!flattenRequested_) return;
    // The cache exists whenever flattenRequested_ is set: flatten creates it, and unflatten clears
    // the flag before letting it go.
    cache_->stale = true;
}

void Sprite::unflatten() {
    if (!flattenRequested_) return;
    flattenRequested_ = false;
    // A circular clip draws through the same cache, so its picture is kept and the next draw
    // checks by revision whether it still holds.
    if (!clipCircle_) cache_.reset();
    markTransformChanged();
}

void Sprite::setClipRect(std::optional<Rect> rect) {
    // Setting the same clip again must not count as a change, or a caller doing so each frame
    // would cause needless redrawing.
    if (rect == clipRect_) return;
    clipRect_ = rect;
    markContentChanged();
}

void Sprite::setClipCircle(std::optional<Circle> circle) {
    if (circle == clipCircle_) return;
    clipCircle_ = circle;
    markContentChanged();
}

Rect Sprite::boundsWith(const Matrix& m) const {
    if (children_.empty()) return DisplayObject::boundsWith(m);
    // Asked again with the same matrix and nothing inside changed (a list measuring its rows
    // every frame, where one line in a row moved): the union stands as it was.
    if (boundsMemo_.revision == revision() && boundsMemo_.fonts == BitmapFont::registryGeneration() &&
        boundsMemo_.matrix == m)
        return boundsMemo_.bounds;
    // The font registry's generation is part of the key beside the revision, so a union measured
    // with other fonts is not given out again. One entry is kept, so alternating between two
    // matrices measures anew each time.
    boundsMemo_.revision = revision();
    boundsMemo_.fonts = BitmapFont::registryGeneration();
    boundsMemo_.matrix = m;
    boundsMemo_.bounds = unitedChildBounds(m);
    return boundsMemo_.bounds;
}

Rect Sprite::unitedChildBounds(const Matrix& m) const {
    Rect r;
    // The first child's bounds are taken as they are, so the empty starting rectangle at the
    // origin does not stretch the union.
    bool first = true;
    for (const auto& c : children_) {
        const Rect cb = c->boundsWith(c->transformationMatrix().concatenated(m));
        r = first ? cb : r.united(cb);
        first = false;
    }
    if (clipRect_) r = r.intersection(m.transformRect(*clipRect_));
    if (clipCircle_) {
        const Circle& k = *clipCircle_;
        r = r.intersection(m.transformRect({k.x - k.radius, k.y - k.radius, 2 * k.radius, 2 * k.radius}));
    }
    return r;
}

DisplayObject* Sprite::hitTest(Point local) {
    if (!visible() || !touchable()) return nullptr;
    // The clips are tested before anything else can be hit, so neither a child nor this
    // container's own touch area answers outside them.
    if (clipRect_ && !clipRect_->contains(local)) return nullptr;
    if (clipCircle_ && !clipCircle_->contains(local)) return nullptr;
    if (DisplayObject* hit = hitTestChildren(local)) return hit;
    // A child under the touch comes first; the container answers for itself only when none of them
    // does.
    return hitsTouchArea(local) || hitsGrownArea(local) ? this : nullptr;
}

DisplayObject* Sprite::hitTestChildren(Point local) {
    // Goes from the last child to the first, as the last is drawn on top. The test comes before
    // the decrement, so the unsigned index stops properly at 0 and an empty list is fine.
    for (auto i = children_.size(); i-- > 0;) {
        DisplayObject* c = children_[i].get();
        if (!c->visible() || !c->touchable()) continue;
        if (DisplayObject* hit = c->hitTest(c->transformationMatrix().inverted().transformPoint(local)))
            return hit;
    }
    return nullptr;
}

void Sprite::drawChildren(Painter& painter, const Matrix& matrix, double alpha) {
    std::size_t first = 0, end = children_.size();
    // A paint region may limit which children of particular containers are drawn: those below the
    // start index and those from the stop index on are left out. If several stops name this
    // container, the smallest holds.
    if (const PaintRegion* region = painter.paintRegion()) {
        for (const auto& [sprite, index] : region->startAt)
            if (sprite == this) first = static_cast<std::size_t>(index);
        for (const auto& [sprite, index] : region->stopAt)
            if (sprite == this) end = std::min(end, static_cast<std::size_t>(index));
    }
    for (std::size_t i = first; i < end; ++i) children_[i]->render(painter, matrix, alpha);
}

void Sprite::draw(Painter& painter, const Matrix& matrix, double alpha) {
    // Flattening comes first because its picture takes in the clips as well. The circle comes
    // before the rectangle for the same reason: a container with both has the rectangle cut into
    // the picture and the circle cut when it is shown.
    if (flattenRequested_) {
        drawThroughCache(painter, matrix, alpha, true);
    } else if (clipCircle_) {
        drawThroughCache(painter, matrix, alpha, false);
    } else if (clipRect_) {
        // The painter's clip takes an upright rectangle; under a rotation, transformRect would
        // give a box around the clip, letting through content beyond its edges.
        if (matrix.isAxisAligned()) {
            painter.pushClipRect(matrix.transformRect(*clipRect_));
            drawChildren(painter, matrix, alpha);
            painter.popClipRect();
        } else {
            drawThroughCache(painter, matrix, alpha, false);
        }
    } else {
        drawChildren(painter, matrix, alpha);
    }
}

// Works in three stages: decide whether the kept picture still holds, mend it or take it again if
// not, then draw it with the caller's matrix and opacity. Content is captured in local space, so
// moving the container needs no new picture.
void Sprite::drawThroughCache(Painter& painter, const Matrix& matrix, double alpha, bool keepUntilUnflatten) {
    if (!cache_) cache_ = std::make_unique<ContentCache>();
    ContentCache& cache = *cache_;
    const double wanted = std::max(matrix.maxScale(), painter.pixelScale());
    // A missing texture alone is no reason to rebuild: it is also how a valid cache records that
    // there is nothing to show.
    bool rebuild = !cache.valid || (cache.texture && cache.texture->isLost());
    bool changed = false;
    if (!rebuild) {
        if (keepUntilUnflatten) {
            // A flattened picture ignores both revisions and scale, and changes only when asked
            // to.
            changed = cache.stale;
        } else {
            // With a fade chain, a new revision but the same shapeRevision means that nothing but
            // opacity changed, and that is applied when the picture is shown.
            const bool same = cache.revision == revision() ||
                              (!cache.fadeChain.empty() && cache.shapeRevision == shapeRevision());
            // The slack keeps a scaling animation from taking a picture every frame: one taken at
            // 2 serves wanted scales from 1 up to about 2.1.
            rebuild = cache.resolution < wanted * 0.95 || cache.resolution > wanted * 2;
            changed = !same;
        }
    }
    if (changed && !rebuild && !redrawCachePart(cache, keepUntilUnflatten)) rebuild = true;
    if (rebuild) {
        cache.valid = true;
        cache.stale = false;
        cache.revision = revision();
        cache.shapeRevision = shapeRevision();
        // Stores the scale asked for, not the one reduced by the size limit below. A side of 3000
        // units at scale 2 is taken at about 1.37; if that were stored, it would fall below 2 *
        // 0.95 and every draw would rebuild.
        cache.resolution = wanted;
        cache.fadeChain.clear();
        cache.kept.clear();
        // Flattened pictures take no chain, so the children's opacity is drawn into them and stays
        // as it was.
        if (!keepUntilUnflatten) cache.fadeChain = findFadeChain();
        Rect area = cacheArea(keepUntilUnflatten);
        // Whole pixels, so the cached drawing lines up with what it replaces.
        double res = wanted;
        const double maxSide = std::max(area.width, area.height) * res;
        if (maxSide > 4096) res *= 4096 / maxSide;
        // Nothing shown inside (a pulse that is off): no picture, and nothing is drawn for it.
        if (area.isEmpty() || !showsAnything(*this)) {
            // The cache stays valid without a texture, so later draws return early until something
            // changes.
            cache.texture.reset();
        } else {
            area = onPixels(area, res);
            // The texture is reused when its pixel size and scale still fit, and must then be
            // cleared of the old picture.
            if (!cache.texture || cache.texture->pixelWidth() != int(std::lround(area.width * res)) ||
                cache.texture->pixelHeight() != int(std::lround(area.height * res)) ||
                cache.texture->scale() != res)
                cache.texture = std::make_shared<RenderTexture>(area.width, area.height, res);
            else
                cache.texture->clear();
            Painter& p = cache.texture->painter();
            // Puts the area's top left corner at pixel (0, 0): with area.x at 10 and 2 pixels a
            // unit, a local x of 15 lands on pixel 10.
            Matrix capture = Matrix::translation(-area.x, -area.y);
            capture.scale(res, res);
            if (clipRect_) p.pushClipRect(capture.transformRect(*clipRect_));
            if (cache.fadeChain.empty()) {
                drawChildren(p, capture, 1);
            } else {
                // The picture at the end of the chain, placed as the chain places it, at full opacity.
                Matrix m = capture;
                for (auto it = cache.fadeChain.rbegin(); it != cache.fadeChain.rend(); ++it)
                    m = (*it)->transformationMatrix().concatenated(m);
                const_cast<DisplayObject*>(cache.fadeChain.back())->renderLocal(p, m, 1);
            }
            if (clipRect_) p.popClipRect();
            cache.texture->finish();
            // How each child was taken, for a later change to redraw only its part.
            if (cache.fadeChain.empty())
                for (const auto& c : children_) {
                    const Matrix m = c->transformationMatrix();
                    // The painted area is in pixels of the picture, shadows included, because the
                    // capture matrix is part of it. redrawCachePart relies on that when it joins
                    // these areas into the part to clear.
                    cache.kept.push_back({c, c->revision(), m, c->alpha(), c->visible(),
                                          paintedArea(*c, m.concatenated(capture))});
                }
        }
        cache.area = area;
    }
    if (!cache.texture) return;
    // The chain was captured without its opacity, so it is multiplied in here: 0.5 and 0.8 under
    // an alpha of 1 show the picture at 0.4.
    for (const DisplayObject* o : cache.fadeChain) alpha *= o->alpha();
    if (alpha <= 0) return;
    const Rect& r = cache.area;
    if (clipCircle_) {
        // A fan around the centre, as fine as the circle is large on the target.
        const Circle& k = *clipCircle_;
        const double onTarget = k.radius * matrix.maxScale();
        // A radius of 50 on the target gives 40 segments; 10 would give 8 and is raised to 16, and
        // from 160 on the limit of 128 holds.
        const int segments = std::clamp(static_cast<int>(std::ceil(onTarget * 0.8)), 16, 128);
        if (cache.fanSegments != segments || cache.fanArea != r || cache.fanCircle != k) {
            cache.fanSegments = segments;
            cache.fanArea = r;
            cache.fanCircle = k;
            cache.fan.clear();
            cache.fanIndices.clear();
            // Turns a local point into a texture coordinate: in an area starting at 10 and 20
            // wide, an x of 15 gives 0.25. The width and height are not zero here, since an empty
            // area has no texture.
            auto uv = [&](double x, double y) {
                return Vertex{float(x),
                              float(y),
                              255,
                              255,
                              255,
                              255,
                              float((x - r.x) / r.width),
                              float((y - r.y) / r.height)};
            };
            cache.fan.push_back(uv(k.x, k.y));
            for (int i = 0; i < segments; ++i) {
                const double a = 2 * std::numbers::pi * i / segments;
                cache.fan.push_back(uv(k.x + k.radius * std::cos(a), k.y + k.radius * std::sin(a)));
                // Vertex 0 is the centre and the rim starts at 1. The remainder closes the circle:
                // with 16 segments the last triangle is 0, 16, 1.
                cache.fanIndices.insert(cache.fanIndices.end(), {0, 1 + i, 1 + (i + 1) % segments});
            }
        }
        painter.drawTriangles(cache.fan.data(), cache.fan.size(), cache.fanIndices.data(),
                              cache.fanIndices.size(), matrix, alpha, cache.texture.get());
        return;
    }
    const float l = float(r.x), t = float(r.y), rr = float(r.right()), bb = float(r.bottom());
    // The corners must stay in the order that QUAD_INDICES expects.
    const Vertex v[4] = {{l, t, 255, 255, 255, 255, 0, 0},
                         {rr, t, 255, 255, 255, 255, 1, 0},
                         {l, bb, 255, 255, 255, 255, 0, 1},
                         {rr, bb, 255, 255, 255, 255, 1, 1}};
    painter.drawTriangles(v, 4, QUAD_INDICES, 6, matrix, alpha, cache.texture.get());
}

Rect Sprite::cacheArea(bool keepUntilUnflatten) const {
    // A circle sets the area by its own box, whatever the children cover, so the picture's area
    // stays put while they move.
    if (clipCircle_) {
        const Circle& k = *clipCircle_;
        Rect area{k.x - k.radius, k.y - k.radius, 2 * k.radius, 2 * k.radius};
        return clipRect_ ? area.intersection(*clipRect_) : area;
    }
    // Likewise for a clip rectangle that is not flattened: the area is the clip itself. When
    // flattened, the area is the content's, cut to the clip, which can make a smaller texture.
    if (clipRect_ && !keepUntilUnflatten) return *clipRect_;
    // Named with its class so that an override in a derived container is not called: the
    // children's own extent is wanted, in local space.
    Rect area = Sprite::boundsWith(Matrix());
    double shadow = 0;
    for (const auto& c : children_) shadow = std::max(shadow, shadowMargin(*c));
    area = {area.x - shadow, area.y - shadow, area.width + 2 * shadow, area.height + 2 * shadow};
    return clipRect_ ? area.intersection(*clipRect_) : area;
}

bool Sprite::redrawCachePart(ContentCache& cache, bool keepUntilUnflatten) {
    // The kept records are matched to children by position, so a different number of them, or a
    // picture taken as a fade chain, cannot be mended.
    if (!cache.texture || !cache.fadeChain.empty() || cache.kept.size() != children_.size()) return false;
    // The content may have become a single fading child since; a full retake then lets it be
    // captured as a chain.
    if (!keepUntilUnflatten && !findFadeChain().empty()) return false;
    const double res = cache.texture->scale();
    const Rect area = cacheArea(keepUntilUnflatten);
    // The old pixels and the kept areas are measured from the picture's corner, so they are of use
    // only while the area is exactly the same.
    if (area.isEmpty() || !(onPixels(area, res) == cache.area)) return false;
    Matrix capture = Matrix::translation(-cache.area.x, -cache.area.y);
    capture.scale(res, res);
    // The new records are gathered apart and replace the old ones at the end, so giving up halfway
    // leaves the cache as it was.
    std::vector<ContentCache::Kept> now(children_.size());
    Rect changed;
    for (std::size_t i = 0; i < children_.size(); ++i) {
        const auto& c = children_[i];
        const ContentCache::Kept& was = cache.kept[i];
        // Compares ownership, not addresses: a new child that happens to sit where a destroyed one
        // was is still told apart, and no lock is needed.
        if (was.child.owner_before(c) || c.owner_before(was.child)) return false;
        const Matrix m = c->transformationMatrix();
        if (was.revision == c->revision() && was.matrix == m && was.alpha == c->alpha() &&
            was.visible == c->visible()) {
            now[i] = was;
            continue;
        }
        now[i] = {c, c->revision(), m, c->alpha(), c->visible(), paintedArea(*c, m.concatenated(capture))};
        // The old area has to be erased and the new one drawn, so a child that moved counts with
        // both.
        changed = unite(changed, unite(was.area, now[i].area));
    }
    const int w = cache.texture->pixelWidth(), h = cache.texture->pixelHeight();
    // In a picture of 100 x 100 pixels, a part of 80 x 80 (6400) is over the limit of 6000 and
    // gives up, while 70 x 70 (4900) is redrawn.
    const Rect part = pixelsAround(changed, w, h);
    // Most of it changed: the whole picture costs no more.
    if (part.width * part.height > 0.6 * w * h) return false;
    // The part is empty when the changes fall outside the picture or paint nothing; then only the
    // records are brought up to date.
    if (!part.isEmpty()) {
        cache.texture->clearPart(part);
        Painter& p = cache.texture->painter();
        // Unchanged neighbours that reach into the part are drawn again too. Without this clip
        // they would paint a second time over their pixels outside it, which would show wherever
        // they are translucent.
        p.pushClipRect(part);
        if (clipRect_) p.pushClipRect(capture.transformRect(*clipRect_));
        // What lies wholly outside the part is left as it is.
        for (std::size_t i = 0; i < children_.size(); ++i)
            if (!now[i].area.intersection(part).isEmpty()) children_[i]->render(p, capture, 1);
        if (clipRect_) p.popClipRect();
        p.popClipRect();
        cache.texture->finishPart(part);
    }
    cache.kept = std::move(now);
    // Taken over here as in a full retake, or the next draw would find the same change again.
    cache.revision = revision();
    cache.shapeRevision = shapeRevision();
    cache.stale = false;
    return true;
}

std::vector<const DisplayObject*> Sprite::findFadeChain() const {
    std::vector<const DisplayObject*> chain;
    const Sprite* at = this;
    while (true) {
        // Hidden children are left out; one with no opacity now may gain it, so it counts.
        const DisplayObject* only = nullptr;
        for (const auto& c : at->children_) {
            if (!c->visible()) continue;
            // A second visible child ends the search, since two pictures that may overlap cannot
            // share one opacity applied afterwards.
            if (only) return {};
            only = c.get();
        }
        if (!only || only->dropShadow()) return {};
        chain.push_back(only);
        const auto* sprite = dynamic_cast<const Sprite*>(only);
        // Several layers faded one by one show through each other, while a finished picture fades
        // as a whole; the two look the same only for a single layer.
        if (!sprite) return only->drawsOneLayer() ? chain : std::vector<const DisplayObject*>{};
        // A container on the way must only pass its one child on: no clip, cache or offset of its own.
        if (sprite->clipRect_ || sprite->clipCircle_ || sprite->flattenRequested_ ||
            !(sprite->childOffset() == Point{}))
            return {};
        // Goes one level deeper each time round, and since addChildAt refuses cycles the loop
        // comes to an end.
        at = sprite;
    }
}

}  // namespace engine
