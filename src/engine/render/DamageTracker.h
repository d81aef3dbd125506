#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/display/Matrix.h"
#include "engine/display/Rect.h"
#include "engine/render/FrameDamage.h"
#include "engine/render/Painter.h"

namespace engine {

class DisplayObject;
class Sprite;
class Stage;

// Finds what changed on the display layers since the last frame, as areas of the target.
//
// Every display object remembers where it was last drawn (in target pixels) and whether its own
// look or place changed since; every change raises the revisions of its ancestors. A frame walks
// down only the containers whose revision rose: an object that changed adds the area it covered
// before and the one it covers now, a child that left adds where it was. Objects under an opaque
// object that covers them completely add nothing, and are not drawn.
//
// A list that only scrolled (its children's offset moved by whole target pixels) is not drawn
// again: its kept pixels move with it (FrameDamage::moves) and only the strip that comes into view
// is drawn, with what changed inside it and what lies over or under it, which stays in place.
//
// One tracker follows a display list at a time: the areas it keeps in the objects are its own.
class DamageTracker {
  public:
    DamageTracker();

    // The next frame is drawn whole (the target lost its picture, or was made anew).
    void invalidate() { invalid_ = true; }
    // Whether the target can shift a part of its kept picture; without, a scrolled list is drawn
    // again where it lies.
    void setMovesPixels(bool on) { movesPixels_ = on; }
    // Damage covering more than this share of the target is drawn as a whole frame.
    void setFullShare(double share) { fullShare_ = share; }

    // The main layer is drawn with mainBase inside mainClip, the native layer on top of it with
    // overlayBase, on a target of that size.
    FrameDamage collect(Stage& main, const Matrix& mainBase, const Rect& mainClip, Stage* overlay,
                        const Matrix& overlayBase, int targetWidth, int targetHeight);
    // How to draw one rectangle of the last collected damage: objects outside it are skipped, and
    // so is everything under an opaque object that covers it.
    PaintRegion regionFor(const Rect& rect) const;
    // For a rectangle where only `fading` changed (FrameDamage::fading): what lies under it alone,
    // and it with everything above it alone.
    PaintRegion regionUnder(const Rect& rect, const DisplayObject& fading) const;
    PaintRegion regionFrom(const Rect& rect, const DisplayObject& fading) const;
    // The generation of the areas kept in the objects; it changes with every whole frame.
    std::uint64_t epoch() const { return epoch_; }

  private:
    struct Damage {
        Rect area;
        const DisplayObject* from;
        bool fading;  // a picture of the main layer, only its opacity changed
    };
    // A scrolled list whose kept pixels move: `area` the pixels its content is drawn in, `dy` the
    // shift; the damage its own walk found is damage_[first, end).
    struct Move {
        Rect area;
        int dy = 0;
        const Sprite* list = nullptr;
        std::size_t first = 0, end = 0;
    };
    void visit(DisplayObject& o, const Matrix& parent, double parentAlpha, const Rect& clip);
    void refresh(DisplayObject& o, const Matrix& parent, double parentAlpha, const Rect& clip);
    // Takes one step (visit or refresh) on every child of a container drawn with m inside clip;
    // gives the union of where they are drawn.
    using Step = void (DamageTracker::*)(DisplayObject&, const Matrix&, double, const Rect&);
    Rect children(Sprite& s, const Matrix& m, double alpha, const Rect& clip, Step step);
    // refresh, taking `childStep` on the children of a container.
    void refreshWith(DisplayObject& o, const Matrix& parent, double parentAlpha, const Rect& clip,
                     Step childStep);
    void add(const Rect& area, const DisplayObject* from, bool fading = false);
    // Where an object was drawn before this frame: while a moving list is walked, that is where
    // the move puts those pixels.
    void addBefore(const Rect& area, const DisplayObject* from);
    // Once a list's pixels moved by shiftDy_: what did not change and that no clip cuts takes its
    // areas shifted with them (shift); what did not change otherwise is refreshed; what changed
    // is left to the visit.
    void shiftUnchanged(DisplayObject& o, const Matrix& parent, double parentAlpha, const Rect& clip);
    void shift(DisplayObject& o);
    static bool anyClipped(const Sprite& s);
    // Walks a list that only scrolled as a move of its pixels; false when it cannot be one.
    bool moveScrolled(Sprite& s, const Matrix& m, double alpha, const Rect& clip);
    // What stays in place where a list's pixels moved must be drawn again there and where its
    // pixels were carried to: everything drawn in the area that is not the list's content.
    void addStill(const DisplayObject& o, const Move& mv);
    void finishMoves();
    // Adds the part of `from` outside `without`, padded as drawn areas are, within the clip.
    void addDifference(const Rect& from, const Rect& without, const Rect& clip, const DisplayObject* o);
    // Which rectangles changed only by one picture's opacity.
    std::vector<const DisplayObject*> fadingIn(const std::vector<Rect>& rects) const;
    bool occluderStillCovers(const DisplayObject& o) const;
    // Keeps the occluders that still cover what they covered, in liveOccluders_.
    void findLiveOccluders();
    static const DisplayObject* rootOf(const DisplayObject* o);
    bool paintedBefore(const DisplayObject* a, const DisplayObject* b) const;
    void mergeInto(std::vector<Rect>& out) const;

    std::uint64_t epoch_ = 0;
    bool invalid_ = true;
    double fullShare_ = 0.6;
    int targetWidth_ = 0, targetHeight_ = 0;
    Matrix mainBase_, overlayBase_;
    Rect mainClip_;
    const Stage* main_ = nullptr;
    const Stage* overlay_ = nullptr;
    std::vector<Damage> damage_;
    // Opaque objects large enough to hide what lies under them.
    std::vector<std::weak_ptr<DisplayObject>> occluders_;
    std::vector<const DisplayObject*> liveOccluders_;
    // The main layer was not walked while the layer on top covered it all.
    bool mainSkipped_ = false;
    bool movesPixels_ = false;
    std::vector<Move> moves_;
    const Move* moving_ = nullptr;  // the list being walked as a move
    int shiftDy_ = 0;
};

}  // namespace engine
