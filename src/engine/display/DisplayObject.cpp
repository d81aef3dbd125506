/*
 * Keeps an object's placement, measures and hit-tests it, sends its events and draws it with an
 * optional shadow. Setters store a value and call one of the mark functions, which drop the cached
 * matrix or raise revision counters up the parent chain, so caches holding a picture of a subtree
 * notice the change. Drawing runs the other way: render() combines matrix and opacity with the
 * parent's, then renderLocal() puts the shadow under what the subclass's draw() paints. Bounds,
 * conversions and touch tests all rest on the same matrices.
 */
#include "engine/display/DisplayObject.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/display/RenderTexture.h"
#include "engine/display/ScrollContainer.h"
#include "engine/display/Sprite.h"
#include "engine/display/Stage.h"
#include "engine/input/TouchEvent.h"
#include "engine/render/Painter.h"

namespace engine {

DisplayObject::DisplayObject() = default;
DisplayObject::~DisplayObject() = default;

// An unchanged value returns before anything is marked, here and in the setters below, so
// assigning the same position every frame causes no redraw.
void DisplayObject::setX(double v) {
    if (v == x_) return;
    x_ = v;
    markTransformChanged();
}
void DisplayObject::setY(double v) {
    if (v == y_) return;
    y_ = v;
    markTransformChanged();
}
void DisplayObject::setPosition(double x, double y) {
    if (x == x_ && y == y_) return;
    x_ = x;
    y_ = y;
    markTransformChanged();
}
void DisplayObject::setScaleX(double v) {
    if (v == scaleX_) return;
    scaleX_ = v;
    markTransformChanged();
}
void DisplayObject::setScaleY(double v) {
    if (v == scaleY_) return;
    scaleY_ = v;
    markTransformChanged();
}
void DisplayObject::setScale(double v) {
    if (v == scaleX_ && v == scaleY_) return;
    scaleX_ = scaleY_ = v;
    markTransformChanged();
}
void DisplayObject::setRotation(double radians) {
    if (radians == rotation_) return;
    rotation_ = radians;
    markTransformChanged();
}
void DisplayObject::setPivotX(double v) {
    if (v == pivotX_) return;
    pivotX_ = v;
    markTransformChanged();
}
void DisplayObject::setPivotY(double v) {
    if (v == pivotY_) return;
    pivotY_ = v;
    markTransformChanged();
}
void DisplayObject::setPivot(double x, double y) {
    setPivotX(x);
    setPivotY(y);
}
// Only the pivot moves, x and y stay: bounds of 100 by 40 at the origin give pivot (50, 20), and
// the object's middle then lands on its position.
void DisplayObject::alignPivotToCenter() {
    const Rect b = localBounds();
    setPivot(b.x + b.width / 2, b.y + b.height / 2);
}
void DisplayObject::setAlpha(double v) {
    // Clamped before the comparison, so setting 1.5 on a fully opaque object counts as no change.
    v = std::clamp(v, 0.0, 1.0);
    if (v == alpha_) return;
    alpha_ = v;
    markOpacityChanged();
}
void DisplayObject::setVisible(bool v) {
    if (v == visible_) return;
    visible_ = v;
    // Hiding is marked as more than an opacity change: the parents' shapeRevision() must rise too,
    // since their picture gains or loses a part.
    markTransformChanged();
}

double DisplayObject::width() const {
    return boundsWith(transformationMatrix()).width;
}
double DisplayObject::height() const {
    return boundsWith(transformationMatrix()).height;
}

void DisplayObject::setWidth(double w) {
    // At scale 0 the measured width is 0 and gives no ratio to work from, so the scale restarts at
    // 1. Then at scale 2 and width 100, asking for 50 gives 2 * 50 / 100 = 1. An object without
    // any width is not scaled further.
    if (scaleX_ == 0) setScaleX(1);
    const double actual = width();
    if (actual != 0) setScaleX(scaleX_ * w / actual);
}

void DisplayObject::setHeight(double h) {
    if (scaleY_ == 0) setScaleY(1);
    const double actual = height();
    if (actual != 0) setScaleY(scaleY_ * h / actual);
}

Rect DisplayObject::bounds(const DisplayObject* space) const {
    return boundsWith(transformationMatrixTo(space));
}

// The base knows of no content, so it answers an empty rectangle at its transformed origin.
Rect DisplayObject::boundsWith(const Matrix& m) const {
    const Point p = m.transformPoint(0, 0);
    return {p.x, p.y, 0, 0};
}

Matrix DisplayObject::transformationMatrix() const {
    // The order matters: with pivot 10, scale 2 and x 100, local 15 becomes (15 - 10) * 2 + 100 =
    // 110, and the pivot itself lands on x.
    if (!cachedMatrix_) {
        Matrix m = Matrix::translation(-pivotX_, -pivotY_);
        m.scale(scaleX_, scaleY_);
        if (rotation_ != 0) m.rotate(rotation_);
        m.translate(x_, y_);
        cachedMatrix_ = m;
    }
    Matrix m = *cachedMatrix_;
    // Added to a copy and never cached: a container may change its child offset without telling
    // its children.
    if (parent_) {
        const Point off = parent_->childOffset();
        m.translate(off.x, off.y);
    }
    return m;
}

Matrix DisplayObject::transformationMatrixTo(const DisplayObject* space) const {
    if (space == this) return {};
    if (space != nullptr && space == parent_) return transformationMatrix();
    // Both chains are climbed to the global space, then the second is undone by its inverse, so
    // neither object has to contain the other.
    Matrix toGlobal = transformationMatrix();
    for (const DisplayObject* p = parent_; p; p = p->parent_) toGlobal.concat(p->transformationMatrix());
    if (space == nullptr) return toGlobal;
    Matrix spaceToGlobal = space->transformationMatrix();
    for (const DisplayObject* p = space->parent_; p; p = p->parent_)
        spaceToGlobal.concat(p->transformationMatrix());
    toGlobal.concat(spaceToGlobal.inverted());
    return toGlobal;
}

Point DisplayObject::localToGlobal(Point local) const {
    return transformationMatrixTo(nullptr).transformPoint(local);
}

Point DisplayObject::globalToLocal(Point global) const {
    return transformationMatrixTo(nullptr).inverted().transformPoint(global);
}

void DisplayObject::removeFromParent() {
    if (parent_) parent_->removeChild(this);
}

DisplayObject* DisplayObject::root() {
    DisplayObject* r = this;
    while (r->parent_) r = r->parent_;
    return r;
}

Stage* DisplayObject::stage() {
    DisplayObject* r = root();
    // The root is asked through the virtual call. A root that gets here itself answers null, which
    // also ends the recursion.
    return r == this ? nullptr : r->stage();
}

DisplayObject* DisplayObject::hitTest(Point local) {
    if (!visible_ || !touchable_) return nullptr;
    return localBounds().contains(local) || hitsTouchArea(local) || hitsGrownArea(local) ? this : nullptr;
}

namespace {
// Set only for the length of the stage's second look for a target.
double grownTouchSize = 0;
}  // namespace

void DisplayObject::growTouchAreasTo(double size) {
    grownTouchSize = size;
}

// Measured in global space, so the minimum size holds whatever the object's scale. With a minimum
// of 44, bounds 20 wide and 60 high become 44 by 60, reaching 12 further on each side.
bool DisplayObject::hitsGrownArea(Point local) const {
    if (grownTouchSize <= 0 || !hasEventListener(TouchEvent::TOUCH)) return false;
    const Matrix toGlobal = transformationMatrixTo(nullptr);
    const Rect b = toGlobal.transformRect(localBounds());
    const double w = std::max(b.width, grownTouchSize), h = std::max(b.height, grownTouchSize);
    const Rect area{b.x + (b.width - w) / 2, b.y + (b.height - h) / 2, w, h};
    return area.contains(toGlobal.transformPoint(local));
}

bool DisplayObject::answersTouches(const DisplayObject* hit) {
    // The root (the stage) hears every touch that bubbles up; it is no target.
    for (const DisplayObject* o = hit; o && o->parent(); o = o->parent()) {
        // A list takes every touch for dragging: what lies in it is what a player aims at.
        if (dynamic_cast<const ScrollContainer*>(o)) return false;
        if (o->hasEventListener(TouchEvent::TOUCH)) return true;
    }
    return false;
}

void DisplayObject::setDropShadow(std::optional<DropShadow> shadow) {
    if (shadow == dropShadow_) return;
    dropShadow_ = shadow;
    if (!dropShadow_) shadowCache_.reset();
    // Revisions start at 1 and only rise, so 0 never matches and the next draw rebuilds the
    // silhouette.
    if (shadowCache_) shadowCache_->revision = 0;
    markTransformChanged();
}

void DisplayObject::dispatchEvent(Event& event) {
    if (!event.bubbles()) {
        EventDispatcher::dispatchEvent(event);
        return;
    }
    // These owning pointers last until the function returns. An object not held by a shared_ptr
    // yields none and is left out.
    std::vector<std::shared_ptr<DisplayObject>> chain;
    for (DisplayObject* o = this; o; o = o->parent_)
        if (auto held = o->weak_from_this().lock()) chain.push_back(std::move(held));
    EventDispatcher::dispatchEvent(event);
}

void DisplayObject::dispatchEventWith(const std::string& type, bool bubbles) {
    Event e(type, bubbles);
    dispatchEvent(e);
}

EventDispatcher* DisplayObject::bubbleParent() const {
    return parent_;
}

void DisplayObject::markContentChanged() {
    lookChanged_ = true;
    bumpRevisions();
}

// The object's own revision stays, because its picture in local space is the same: moving it keeps
// its shadow silhouette but makes its parents redraw.
void DisplayObject::markTransformChanged() {
    cachedMatrix_.reset();
    lookChanged_ = true;
    if (parent_) parent_->bumpRevisions();
}

void DisplayObject::markOpacityChanged() {
    lookChanged_ = true;
    // shapeRevision_ is left alone on purpose, which is what tells a fade from any other change.
    for (DisplayObject* o = parent_; o; o = o->parent_) ++o->revision_;
}

void DisplayObject::bumpRevisions() {
    for (DisplayObject* o = this; o; o = o->parent_) {
        ++o->revision_;
        ++o->shapeRevision_;
    }
}

void DisplayObject::dispatchStageChange(const std::string& type) {
    if (hasEventListener(type)) dispatchEventWith(type);
    if (auto* sprite = dynamic_cast<Sprite*>(this)) {
        const auto kids = sprite->children();  // a listener may change the list
        for (const auto& child : kids) child->dispatchStageChange(type);
    }
}

// Recorded bounds count only when their epoch is the region's; otherwise where the object lay is
// unknown and it is drawn.
void DisplayObject::render(Painter& painter, const Matrix& parentMatrix, double parentAlpha) {
    if (!visible_ || alpha_ <= 0 || scaleX_ == 0 || scaleY_ == 0) return;
    // Redrawing part of a kept picture: what lies wholly outside that part is left as it is.
    if (const PaintRegion* region = painter.paintRegion();
        region && drawn_.epoch == region->epoch && drawn_.bounds.intersection(region->area).isEmpty())
        return;
    renderLocal(painter, transformationMatrix().concatenated(parentMatrix), parentAlpha * alpha_);
}

void DisplayObject::renderLocal(Painter& painter, const Matrix& matrix, double alpha) {
    if (!visible_ || alpha <= 0) return;
    if (dropShadow_) drawWithShadow(painter, matrix, alpha);
    draw(painter, matrix, alpha);
}

void DisplayObject::drawWithShadow(Painter& painter, const Matrix& matrix, double alpha) {
    const DropShadow& sh = *dropShadow_;
    if (sh.alpha <= 0) return;
    const double wanted = std::max(matrix.maxScale(), painter.pixelScale());
    if (!shadowCache_) shadowCache_ = std::make_unique<ShadowCache>();
    ShadowCache& cache = *shadowCache_;
    // The band avoids a rebuild at each step of a zoom: a silhouette made at 2 serves wanted
    // scales from 1 to about 2.1.
    const bool sharpEnough = cache.resolution >= wanted * 0.95 && cache.resolution <= wanted * 2;
    // A silhouette kept on the graphics card goes with a lost context: it is made again.
    const bool lost = cache.texture && cache.texture->isLost();
    if (cache.revision != revision_ || !sharpEnough || lost) {
        cache.revision = revision_;
        // Keeps the wanted value, not the reduced one used for large shadows, which could fail the
        // sharpness test on every draw.
        cache.resolution = wanted;
        const Rect b = localBounds();
        if (b.isEmpty()) {
            cache.texture.reset();
        } else {
            double res = wanted;
            // Room for the blur in pixels: blur 4 at resolution 2 gives 17, or 8.5 local units.
            const double pad = std::ceil(std::max(0.0, sh.blur) * 2 * res) + 1;
            // Large shadows are made at a lower resolution; they are soft anyway.
            const double maxSide = std::max(b.width, b.height) * res + 2 * pad;
            // A longest side of 4096 pixels halves the resolution.
            if (maxSide > 2048) res *= 2048 / maxSide;
            const double padUnits = pad / res;
            const Rect area{b.x - padUnits, b.y - padUnits, b.width + 2 * padUnits, b.height + 2 * padUnits};
            // The same area drawn again (an effect playing inside an unchanged outline) reuses its
            // texture, so its target can tell a silhouette that came out as before from a new one.
            auto rt = cache.texture;
            if (rt && !lost && area == cache.area && res == cache.capturedAt) {
                rt->clear();
            } else {
                rt = std::make_shared<RenderTexture>(area.width, area.height, res);
            }
            // Maps the area's corner to the texture's origin. Calling draw() directly at alpha 1
            // keeps the object's placement, opacity and shadow out of the silhouette.
            Matrix capture = Matrix::translation(-area.x, -area.y);
            capture.scale(res, res);
            draw(rt->painter(), capture, 1);
            // Two box blurs each way come close to a Gaussian.
            rt->blurSilhouette(static_cast<int>(std::lround(std::max(0.0, sh.blur) * res / 2)), 2);
            cache.texture = rt;
            cache.area = area;
            cache.capturedAt = res;
        }
    }
    if (!cache.texture) return;
    const Rect& r = cache.area;
    const std::uint8_t cr = (sh.color >> 16) & 0xFF, cg = (sh.color >> 8) & 0xFF, cb = sh.color & 0xFF;
    // The offset is in local units, so it turns and scales with the object.
    const float l = float(r.x + sh.offsetX), t = float(r.y + sh.offsetY);
    const float rr = float(l + r.width), bb = float(t + r.height);
    const Vertex v[4] = {{l, t, cr, cg, cb, 255, 0, 0},
                         {rr, t, cr, cg, cb, 255, 1, 0},
                         {l, bb, cr, cg, cb, 255, 0, 1},
                         {rr, bb, cr, cg, cb, 255, 1, 1}};
    // Two triangles sharing the edge from top right to bottom left.
    static constexpr int idx[6] = {0, 1, 2, 1, 3, 2};
    painter.drawTriangles(v, 4, idx, 6, matrix, alpha * std::clamp(sh.alpha, 0.0, 1.0), cache.texture.get());
}

}  // namespace engine
