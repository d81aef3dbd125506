#pragma once
#include <array>
#include <cmath>
#include <vector>

#include "engine/core/Subscription.h"
#include "engine/display/Sprite.h"

namespace engine {

class Event;

// A viewport of fixed size that scrolls its children vertically. Children are added as to any
// container and keep their own coordinates; the content is shifted by -scrollY and clipped to the
// viewport. A touch that moves more than SCROLL_THRESHOLD units vertically becomes a drag that
// scrolls (the touch still reaches its target, which decides by the same rule, isScroll, whether it
// was a tap). On release the content glides on for a moment; it is always clamped to [0, maxScrollY].
// width/height are the viewport's; setWidth/setHeight resize the viewport.
class ScrollContainer : public Sprite {
  public:
    static constexpr double SCROLL_THRESHOLD = 5;
    // The one rule of "tap or scroll?": a touch that began at `startY` and is now at `y` has gone
    // far enough to scroll a list rather than tap what lies under the finger. Both in the same units.
    static bool isScroll(double startY, double y) { return std::abs(y - startY) > SCROLL_THRESHOLD; }

    ScrollContainer(double width, double height);
    ~ScrollContainer() override;

    double scrollY() const;
    void setScrollY(double y);
    // How far the content can scroll: its bottom minus the viewport height, at least 0.
    double maxScrollY() const;
    bool isDragging() const { return dragging_; }
    bool isScrolling() const { return dragging_ || velocity_ != 0; }
    // Stops a glide at once.
    void stopScrolling();

    void setWidth(double w) override;
    void setHeight(double h) override;
    double viewportWidth() const { return viewW_; }
    double viewportHeight() const { return viewH_; }

    Point childOffset() const override { return {0, measuring_ ? -scrollY_ : -scrollY()}; }
    Rect boundsWith(const Matrix& m) const override;
    DisplayObject* hitTest(Point local) override;

  protected:
    void draw(Painter& painter, const Matrix& matrix, double alpha) override;

  private:
    void onTouch(Event& e);
    void onFrame(double dt);
    void ensureFrames();
    void applyScroll(double y);
    // A scroll the finger or a glide asks for, kept on whole pixels of the target (where the stage
    // knows them) and never past the end, so each step moves the kept pixels whole.
    void applyDrag(double y);
    double contentBottom() const;

    double viewW_, viewH_;
    mutable double scrollY_ = 0;
    Subscription touchSub_, frameSub_;
    int touchId_ = -1;
    bool dragging_ = false;
    double startTouchY_ = 0, startScrollY_ = 0;
    double velocity_ = 0;  // units per second of a glide
    double glideY_ = 0;    // where the glide is, before it is put on whole pixels
    double time_ = 0;      // seconds since the drag began, from the frames
    struct Sample {
        double time, scroll;
    };
    std::array<Sample, 8> samples_{};
    int numSamples_ = 0;
    // The content's bottom is kept per child, in unscrolled space, with what it was measured from
    // (the child's revision and place): a change inside one row measures that row alone.
    struct Measured {
        std::weak_ptr<const DisplayObject> child;  // never taken for another object at its address
        std::uint64_t revision = 0;
        Matrix matrix;
        double bottom = 0;
    };
    mutable std::vector<Measured> measured_;
    mutable std::uint64_t measuredRevision_ = 0;
    mutable double contentBottom_ = 0;
    mutable bool measuring_ = false;
};

}  // namespace engine
