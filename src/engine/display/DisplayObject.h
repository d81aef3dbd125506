#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/EventDispatcher.h"
#include "engine/display/DropShadow.h"
#include "engine/display/Matrix.h"
#include "engine/display/Point.h"
#include "engine/display/Rect.h"

namespace engine {

class DamageTracker;
class Painter;
class RenderTexture;
class Sprite;
class Stage;
class Texture;

// The base of everything on the display list. Objects are held by std::shared_ptr; a container
// holds its children, a child knows its parent by a plain pointer.
//
// Transform: the object is moved by -pivot, scaled, rotated (radians, clockwise on screen), then
// placed at (x, y) in its parent's space.
//
// Events: ADDED / REMOVED when the object enters or leaves a container; ADDED_TO_STAGE /
// REMOVED_FROM_STAGE on every object of a subtree that joins or leaves a stage. Bubbling events
// (touches) travel from the object up through its parents to the stage.
class DisplayObject : public EventDispatcher, public std::enable_shared_from_this<DisplayObject> {
  public:
    static inline const std::string ADDED = "added";
    static inline const std::string REMOVED = "removed";
    static inline const std::string ADDED_TO_STAGE = "addedToStage";
    static inline const std::string REMOVED_FROM_STAGE = "removedFromStage";

    DisplayObject();
    ~DisplayObject() override;

    double x() const { return x_; }
    double y() const { return y_; }
    void setX(double v);
    void setY(double v);
    void setPosition(double x, double y);
    double scaleX() const { return scaleX_; }
    double scaleY() const { return scaleY_; }
    void setScaleX(double v);
    void setScaleY(double v);
    void setScale(double v);
    double rotation() const { return rotation_; }
    void setRotation(double radians);
    double pivotX() const { return pivotX_; }
    double pivotY() const { return pivotY_; }
    void setPivotX(double v);
    void setPivotY(double v);
    void setPivot(double x, double y);
    // Puts the pivot at the centre of the object's own bounds.
    void alignPivotToCenter();
    double alpha() const { return alpha_; }
    void setAlpha(double v);
    bool visible() const { return visible_; }
    void setVisible(bool v);
    // A non-touchable object and everything inside it is never hit by a touch.
    bool touchable() const { return touchable_; }
    void setTouchable(bool v) { touchable_ = v; }
    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }

    // What the object means to the layout of a screen, for the checks that walk the display list:
    // an AREA bounds the texts drawn inside it (a row, a card, a button); a FREE text may overlap
    // other texts by design (a flying label); a COVER hides what was drawn before it under its
    // bounds (a panel's darkened backdrop). Drawing ignores it.
    enum class LayoutMark : std::uint8_t { NONE, AREA, FREE, COVER };
    LayoutMark layoutMark() const { return layoutMark_; }
    void setLayoutMark(LayoutMark mark) { layoutMark_ = mark; }

    // Size of the bounds in the parent's space (after scale and rotation).
    double width() const;
    double height() const;
    // Scales the object so that width() / height() reach the value. Text fields and scroll
    // containers override these to resize their box instead.
    virtual void setWidth(double w);
    virtual void setHeight(double h);

    // Bounds in the coordinate space of `space`: this object's own space when space == this, the
    // global space (the root's parent space, the stage's for an object on a stage) when nullptr.
    Rect bounds(const DisplayObject* space) const;
    // Bounds in the object's own space.
    Rect localBounds() const { return bounds(this); }
    // Bounds of this object's content transformed by m (local space -> some target space).
    virtual Rect boundsWith(const Matrix& m) const;

    // The transform from local space to the parent's space.
    Matrix transformationMatrix() const;
    // The transform from local space to `space` (nullptr: global space).
    Matrix transformationMatrixTo(const DisplayObject* space) const;
    Point localToGlobal(Point local) const;
    Point globalToLocal(Point global) const;

    Sprite* parent() const { return parent_; }
    void removeFromParent();
    // The root of the tree this object is in (itself when it has no parent).
    DisplayObject* root();
    // The stage the object is on, or null.
    virtual Stage* stage();

    // The frontmost touchable, visible object at this point of local space, or null.
    virtual DisplayObject* hitTest(Point local);
    // A rectangle of local space where the object takes touches besides what it draws (a small
    // button that answers over the whole end of its row). Nothing drawn changes; what lies in
    // front of the object still takes its own touches first.
    void setTouchArea(std::optional<Rect> area) { touchArea_ = area; }
    const std::optional<Rect>& touchArea() const { return touchArea_; }

    void setDropShadow(std::optional<DropShadow> shadow);
    const std::optional<DropShadow>& dropShadow() const { return dropShadow_; }

    // Bubbling dispatch that keeps every object of the chain alive while listeners run, so a
    // listener may take objects out of the tree (or drop their last owner) during the dispatch.
    void dispatchEvent(Event& event) override;
    void dispatchEventWith(const std::string& type, bool bubbles = false) override;

    // Draws the object (when visible) with parentMatrix mapping its parent's space to the
    // painter's target and parentAlpha the accumulated alpha of its parents.
    void render(Painter& painter, const Matrix& parentMatrix, double parentAlpha);

    // Rises whenever anything that changes how this object or its subtree looks changes; caches
    // compare it to know when to redraw.
    std::uint64_t revision() const { return revision_; }
    // As revision(), but unmoved when only the opacity of something inside changed: a cached
    // picture of a subtree that changed no other way can be shown again at another opacity.
    std::uint64_t shapeRevision() const { return shapeRevision_; }

    // The rectangle of the painter's target that draw() may touch with matrix m. Its bounds by
    // default; objects that paint past their bounds (text overhanging its box) widen it.
    virtual Rect paintedBounds(const Matrix& m) const { return boundsWith(m); }
    // True when draw() covers paintedBounds completely with fully opaque pixels at alpha 1, so
    // what lies under it need not be drawn.
    virtual bool isOpaque() const { return false; }
    // True when draw() lays down one layer of primitives that never overlap one another, so that
    // drawing it at alpha a gives the pixels of drawing it at alpha 1 and showing that at a.
    virtual bool drawsOneLayer() const { return false; }

  protected:
    // True while the stage looks for a target with grown touch areas (Stage::hitTest) and this
    // object, answering touches itself, lies within the minimum touch size around its middle.
    bool hitsGrownArea(Point local) const;
    bool hitsTouchArea(Point local) const { return touchArea_ && touchArea_->contains(local); }
    // True when the object or one of its containers below any list answers touches itself.
    static bool answersTouches(const DisplayObject* hit);
    static void growTouchAreasTo(double size);

    // Draws the object's own content with its full transform already applied.
    virtual void draw(Painter& painter, const Matrix& matrix, double alpha) = 0;
    EventDispatcher* bubbleParent() const override;

    // Call after a change of what the object shows (colour, size, texture, children...).
    void markContentChanged();
    // Call after a change of where or how strongly the object is drawn in its parent.
    void markTransformChanged();

  private:
    friend class Sprite;
    friend class RenderTexture;
    friend class DamageTracker;
    friend class TextureData;
    // Raises the revision of this object and its ancestors without marking its own look changed
    // (a child came or went: the child's own area is what changed).
    void bumpRevisions();
    // How strongly the object is drawn changed, and nothing else.
    void markOpacityChanged();
    // Draws with the full local-to-target matrix: visibility, shadow, then the content.
    void renderLocal(Painter& painter, const Matrix& matrix, double alpha);
    void drawWithShadow(Painter& painter, const Matrix& matrix, double alpha);
    void setParent(Sprite* p) { parent_ = p; }
    void dispatchStageChange(const std::string& type);

    double x_ = 0, y_ = 0, scaleX_ = 1, scaleY_ = 1, rotation_ = 0, pivotX_ = 0, pivotY_ = 0, alpha_ = 1;
    bool visible_ = true, touchable_ = true;
    LayoutMark layoutMark_ = LayoutMark::NONE;
    std::string name_;
    Sprite* parent_ = nullptr;
    std::uint64_t revision_ = 1;
    std::uint64_t shapeRevision_ = 1;
    mutable std::optional<Matrix> cachedMatrix_;
    std::optional<DropShadow> dropShadow_;
    std::optional<Rect> touchArea_;

    // What the damage tracker knows of this object's last drawn picture: where it lay on the
    // target, the revision drawn, and whether its own look or place changed since.
    struct Drawn {
        std::uint64_t epoch = 0;  // the tracker generation it belongs to; 0 = never drawn
        std::uint64_t revision = 0;
        Rect bounds;        // whole target pixels, the whole subtree for a container
        Rect opaque;        // the part it covers opaquely, empty when none
        Point childOffset;  // a container's, as drawn (a scroll that settles by itself moves it)
        // A rectangle of one colour and opacity (0xAARRGGBB as drawn): its exact area on the
        // target, within its clip. Empty for anything else.
        Rect flat;
        std::uint32_t flatColor = 0;
        std::uint64_t shapeRevision = 0;
        // Whether a clip took rows off the top or bottom of the bounds (or of the flat rectangle)
        // of the object or of anything in it.
        bool clipped = false;
    };
    Drawn drawn_;
    bool lookChanged_ = true;

    // The blurred silhouette under the object, rebuilt when the object's look changes.
    struct ShadowCache {
        std::shared_ptr<RenderTexture> texture;
        Rect area;  // where the silhouette texture lies in local space, before the offset
        std::uint64_t revision = 0;
        double resolution = 0;
        double capturedAt = 0;  // pixels a unit of the texture (below `resolution` for large ones)
    };
    std::unique_ptr<ShadowCache> shadowCache_;
};

}  // namespace engine
