#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/display/Circle.h"
#include "engine/display/DisplayObject.h"
#include "engine/render/Vertex.h"

namespace engine {

class RenderTexture;

// A container of display objects, drawn back to front in child order. Adding a child that already
// has a parent moves it here. The container owns its children through shared_ptrs.
class Sprite : public DisplayObject {
  public:
    Sprite();
    ~Sprite() override;

    // Appends the child (on top). Returns it for chaining. Adding an ancestor of this container,
    // or the container itself, throws std::logic_error.
    std::shared_ptr<DisplayObject> addChild(std::shared_ptr<DisplayObject> child);
    // Inserts at index (0 = bottom); an index past the end appends. Throws std::out_of_range for
    // a negative index.
    std::shared_ptr<DisplayObject> addChildAt(std::shared_ptr<DisplayObject> child, int index);
    // Removes the child if it is one of ours; returns it (null when it was not a child).
    std::shared_ptr<DisplayObject> removeChild(const DisplayObject* child);
    // Throws std::out_of_range for an index outside [0, numChildren).
    std::shared_ptr<DisplayObject> removeChildAt(int index);
    void removeChildren();
    // Throws std::out_of_range for an index outside [0, numChildren).
    std::shared_ptr<DisplayObject> getChildAt(int index) const;
    // -1 when it is not a child.
    int getChildIndex(const DisplayObject* child) const;
    // Moves a child to another index; throws std::out_of_range for an index outside the list.
    void setChildIndex(const DisplayObject* child, int index);
    void swapChildren(const DisplayObject* a, const DisplayObject* b);
    int numChildren() const { return static_cast<int>(children_.size()); }
    // True for the container itself and everything below it.
    bool contains(const DisplayObject* object) const;
    // The first direct child with that name, or null.
    std::shared_ptr<DisplayObject> getChildByName(const std::string& name) const;
    const std::vector<std::shared_ptr<DisplayObject>>& children() const { return children_; }

    // Caches the whole subtree into one drawing, taken at the next draw and shown until
    // unflatten() or the next flatten(). Touches still reach the children.
    void flatten();
    void unflatten();
    bool isFlattened() const { return flattenRequested_; }

    // Children are drawn only inside the rectangle (local space), and touches outside it miss them.
    void setClipRect(std::optional<Rect> rect);
    const std::optional<Rect>& clipRect() const { return clipRect_; }
    // Children are drawn only inside the circle (local space), and touches outside it miss them.
    void setClipCircle(std::optional<Circle> circle);
    const std::optional<Circle>& clipCircle() const { return clipCircle_; }

    Rect boundsWith(const Matrix& m) const override;
    DisplayObject* hitTest(Point local) override;

    // Where the children's space sits in this container's space: their coordinates are shifted
    // by this before the container's own transform. Scrolling containers move it.
    virtual Point childOffset() const { return {}; }

  protected:
    void draw(Painter& painter, const Matrix& matrix, double alpha) override;
    // Takes the flattened picture again at this draw, for a container that asks from inside its
    // own draw(), where its area is being drawn anyway (so nothing is marked as changed).
    void retakeFlattened();
    // The children's offset moved (a scroll): the container and its ancestors change, but its own
    // look does not, so a tracker may move the pixels it kept instead of drawing them again.
    void markChildrenMoved() { bumpRevisions(); }
    // Draws the children only (no cache, no clip), as the cache capture needs it.
    void drawChildren(Painter& painter, const Matrix& matrix, double alpha);
    DisplayObject* hitTestChildren(Point local);

  private:
    friend class DisplayObject;
    friend class DamageTracker;
    void drawThroughCache(Painter& painter, const Matrix& matrix, double alpha, bool keepUntilUnflatten);
    // What the cached picture must cover, in local space, before it is put on whole pixels.
    Rect cacheArea(bool keepUntilUnflatten) const;
    struct ContentCache;
    // Draws again only the part of the cached picture where children changed; false when the
    // whole picture must be taken again (children came, went or changed places in the list, the
    // picture's area moved, or most of it changed).
    bool redrawCachePart(ContentCache& cache, bool keepUntilUnflatten);
    // The chain described at ContentCache::fadeChain, or empty when the content is not one.
    std::vector<const DisplayObject*> findFadeChain() const;
    Rect unitedChildBounds(const Matrix& m) const;
    void attach(std::shared_ptr<DisplayObject> child, std::size_t index);
    std::shared_ptr<DisplayObject> detachAt(std::size_t index);

    std::vector<std::shared_ptr<DisplayObject>> children_;
    bool flattenRequested_ = false;
    std::optional<Rect> clipRect_;
    std::optional<Circle> clipCircle_;

    // The subtree drawn into a texture: the flattened look, or the content seen through a clip
    // that the target cannot do directly (a circle, a rotated rectangle).
    struct ContentCache {
        // How a child was when the picture was taken, and the pixels of the picture it covers.
        struct Kept {
            std::weak_ptr<const DisplayObject> child;
            std::uint64_t revision = 0;
            Matrix matrix;
            double alpha = 1;
            bool visible = true;
            Rect area;
        };
        std::shared_ptr<RenderTexture> texture;
        Rect area;  // local-space rectangle the texture covers
        std::uint64_t revision = 0;
        double resolution = 0;
        bool valid = false;
        // A flattened picture whose content changed: taken again, in part where it can be.
        bool stale = false;
        std::vector<Kept> kept;
        // When the content is one chain of single children ending in a picture that draws one
        // layer, it is taken at full opacity and the chain's opacity is applied when it is shown:
        // a fading pulse then keeps its picture. Valid while shapeRevision stays.
        std::vector<const DisplayObject*> fadeChain;
        std::uint64_t shapeRevision = 0;
        // The triangle fan of a circular clip, kept while the circle and the area stay.
        std::vector<Vertex> fan;
        std::vector<int> fanIndices;
        int fanSegments = 0;
        Rect fanArea;
        Circle fanCircle;
    };
    std::unique_ptr<ContentCache> cache_;
    // Where children that left were last drawn, until the damage tracker takes them.
    std::vector<Rect> lostAreas_;
    // The last bounds given, with the matrix, the revision and the fonts they were taken with.
    struct BoundsMemo {
        std::uint64_t revision = 0, fonts = 0;
        Matrix matrix;
        Rect bounds;
    };
    mutable BoundsMemo boundsMemo_;
};

}  // namespace engine
