#include "engine/display/ScrollContainer.h"

#include <algorithm>
#include <cmath>

#include "engine/display/Stage.h"
#include "engine/input/TouchEvent.h"

namespace engine {

namespace {
// How quickly a glide slows down (per second) and the speed below which it stops (units/s).
constexpr double FRICTION = 5;
constexpr double MIN_GLIDE_SPEED = 12;
// The glide takes the speed of the finger's last tenth of a second.
constexpr double VELOCITY_WINDOW = 0.1;
constexpr double MAX_GLIDE_SPEED = 3000;
}  // namespace

ScrollContainer::ScrollContainer(double width, double height)
    : viewW_(std::max(0.0, width)), viewH_(std::max(0.0, height)) {
    setClipRect(Rect{0, 0, viewW_, viewH_});
    touchSub_ = addEventListener(TouchEvent::TOUCH, [this](Event& e) { onTouch(e); });
}

ScrollContainer::~ScrollContainer() = default;

double ScrollContainer::contentBottom() const {
    if (measuredRevision_ != revision()) {
        measuring_ = true;  // the children's matrices ask for the offset, which asks for this
        const auto& kids = children();
        measured_.resize(kids.size());
        double bottom = 0;
        for (std::size_t i = 0; i < kids.size(); ++i) {
            const DisplayObject& c = *kids[i];
            Matrix m = c.transformationMatrix();
            m.ty += scrollY_;  // back from the scrolled space
            Measured& known = measured_[i];
            const bool same = !known.child.owner_before(kids[i]) && !kids[i].owner_before(known.child);
            if (!same || known.revision != c.revision() || !(known.matrix == m))
                known = {kids[i], c.revision(), m, c.boundsWith(m).bottom()};
            bottom = std::max(bottom, known.bottom);
        }
        contentBottom_ = bottom;
        measuredRevision_ = revision();
        measuring_ = false;
    }
    return contentBottom_;
}

double ScrollContainer::maxScrollY() const {
    return std::max(0.0, contentBottom() - viewH_);
}

double ScrollContainer::scrollY() const {
    // Unscrolled is always in range: no need to measure the content (every frame asks).
    if (scrollY_ <= 0) return scrollY_;
    // Content that shrank (or a viewport that grew) pulls the scroll back into range.
    const double limit = maxScrollY();
    if (scrollY_ > limit) scrollY_ = limit;
    return scrollY_;
}

void ScrollContainer::applyScroll(double y) {
    const double clamped = std::clamp(y, 0.0, maxScrollY());
    if (clamped == scrollY_) return;
    // The content's bottom is measured back in unscrolled space: scrolling leaves it as it was, so a
    // drag does not measure the whole content again at every move.
    const bool measured = measuredRevision_ == revision();
    scrollY_ = clamped;
    markChildrenMoved();
    if (measured) measuredRevision_ = revision();
}

void ScrollContainer::applyDrag(double y) {
    const double limit = maxScrollY();
    y = std::clamp(y, 0.0, limit);
    Stage* s = stage();
    const double perUnit = s ? s->pixelScale() * std::abs(transformationMatrixTo(nullptr).d) : 0;
    if (perUnit > 0) {
        y = std::round(y * perUnit) / perUnit;
        if (y > limit) y = std::max(0.0, y - 1 / perUnit);
    }
    applyScroll(y);
}

void ScrollContainer::setScrollY(double y) {
    velocity_ = 0;
    applyScroll(y);
}

void ScrollContainer::stopScrolling() {
    velocity_ = 0;
    if (touchId_ < 0) frameSub_.reset();
}

void ScrollContainer::setWidth(double w) {
    w = std::max(0.0, w);
    if (w == viewW_) return;
    viewW_ = w;
    setClipRect(Rect{0, 0, viewW_, viewH_});
    markTransformChanged();
}

void ScrollContainer::setHeight(double h) {
    h = std::max(0.0, h);
    if (h == viewH_) return;
    viewH_ = h;
    setClipRect(Rect{0, 0, viewW_, viewH_});
    markTransformChanged();
    applyScroll(scrollY_);
}

Rect ScrollContainer::boundsWith(const Matrix& m) const {
    return m.transformRect({0, 0, viewW_, viewH_});
}

DisplayObject* ScrollContainer::hitTest(Point local) {
    if (!visible() || !touchable()) return nullptr;
    if (!Rect{0, 0, viewW_, viewH_}.contains(local)) return nullptr;
    // Empty parts of the viewport belong to the container, so a drag there scrolls too.
    if (DisplayObject* hit = hitTestChildren(local)) return hit;
    return this;
}

void ScrollContainer::draw(Painter& painter, const Matrix& matrix, double alpha) {
    scrollY();
    Sprite::draw(painter, matrix, alpha);
}

void ScrollContainer::ensureFrames() {
    if (frameSub_.active()) return;
    if (Stage* s = stage()) frameSub_ = s->onEnterFrame([this](double dt) { onFrame(dt); });
}

void ScrollContainer::onTouch(Event& e) {
    auto* te = dynamic_cast<TouchEvent*>(&e);
    if (!te) return;
    for (const Touch& t : te->touches()) {
        if (!contains(t.target)) continue;
        const double y = t.location(this).y;
        if (t.phase == TouchPhase::BEGAN) {
            if (touchId_ >= 0) continue;  // one finger scrolls at a time
            touchId_ = t.id;
            dragging_ = false;
            velocity_ = 0;  // a touch catches a gliding list
            startTouchY_ = y;
            startScrollY_ = scrollY();
            time_ = 0;
            numSamples_ = 0;
            ensureFrames();
        } else if (t.id == touchId_ && t.phase == TouchPhase::MOVED) {
            if (!dragging_ && isScroll(startTouchY_, y)) {
                dragging_ = true;
                // The content follows the finger from here on, less the threshold, so it does not jump.
                startTouchY_ += y > startTouchY_ ? SCROLL_THRESHOLD : -SCROLL_THRESHOLD;
            }
            if (dragging_) {
                applyDrag(startScrollY_ - (y - startTouchY_));
                if (numSamples_ == static_cast<int>(samples_.size())) {
                    std::move(samples_.begin() + 1, samples_.end(), samples_.begin());
                    --numSamples_;
                }
                samples_[numSamples_++] = {time_, scrollY_};
            }
        } else if (t.id == touchId_ && t.phase == TouchPhase::ENDED) {
            velocity_ = 0;
            if (dragging_ && numSamples_ >= 2) {
                const Sample last = samples_[numSamples_ - 1];
                int first = numSamples_ - 1;
                while (first > 0 && last.time - samples_[first - 1].time <= VELOCITY_WINDOW) --first;
                if (first == numSamples_ - 1 && numSamples_ >= 2) first = numSamples_ - 2;
                const Sample from = samples_[first];
                const double dt = last.time - from.time;
                // A finger that rested before letting go leaves the list where it is.
                if (dt > 0 && time_ - last.time <= VELOCITY_WINDOW)
                    velocity_ =
                        std::clamp((last.scroll - from.scroll) / dt, -MAX_GLIDE_SPEED, MAX_GLIDE_SPEED);
                if (std::abs(velocity_) < MIN_GLIDE_SPEED) velocity_ = 0;
            }
            glideY_ = scrollY_;
            dragging_ = false;
            touchId_ = -1;
            if (velocity_ == 0) frameSub_.reset();
        }
    }
}

void ScrollContainer::onFrame(double dt) {
    time_ += dt;
    if (dragging_ || touchId_ >= 0) return;
    if (velocity_ != 0) {
        glideY_ += velocity_ * dt;
        applyDrag(glideY_);
        velocity_ *= std::exp(-FRICTION * dt);
        const bool stopped = glideY_ <= 0 || glideY_ >= maxScrollY();  // an end of the content was reached
        if (stopped || std::abs(velocity_) < MIN_GLIDE_SPEED) velocity_ = 0;
    }
    if (velocity_ == 0) frameSub_.reset();
}

}  // namespace engine
