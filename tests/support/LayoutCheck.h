#pragma once
#include <string>
#include <vector>

#include "engine/display/Rect.h"

namespace engine {
class DisplayObject;
class TextField;
}  // namespace engine

namespace tallyhaven::testing {

// Walks a display list as it stands, in drawing order, and reports what a player would see as a
// broken layout: two visible texts whose drawn glyphs overlap, a text whose glyphs leave its own box
// or the object it belongs to (the nearest ancestor marked AREA: its pictures and shapes, not its
// texts, give its bounds), or a text leaving the screen. Texts marked FREE (or inside a FREE
// object) may overlap by design and are skipped in the pairwise test; a visible COVER (a panel's
// darkened backdrop) hides the texts drawn before it under its bounds, and so does anything that
// paints its bounds opaquely (a panel's picture or fill, isOpaque()); a veil over the whole screen
// at half opacity or more (a panel's dimming) ends what was there. A text that a clip above it (a
// scroll container's viewport, a sprite's clip rectangle or circle) cuts is a fault too, unless
// its area inside that clip is cut on the same side (a row half scrolled out of its list) or, with
// no area there, the clip is a list's viewport and the cut is at its top or bottom (content
// scrolled away). Texts scrolled or clipped wholly out of sight and texts of invisible or fully
// transparent objects are not looked at.
class LayoutCheck {
  public:
    // Overlaps and overhangs smaller than this (units of the layer) are rounding, not faults.
    static constexpr double TOLERANCE = 1;
    // A glyph may reach past the end of its line (slanted type, a padded glyph picture) by this
    // much within its own box; a wrapped or cut line overshoots by far more.
    static constexpr double BOX_TOLERANCE = 4;

    // One message a fault, naming each text concerned by its content, its path in the tree and its
    // drawn bounds; empty when the layout is sound.
    static std::vector<std::string> faults(const engine::DisplayObject& root, const engine::Rect& screen);
    // The texts a player sees on the screen as it stands: visible, in sight of their clips and
    // not hidden under a cover, a veil or an opaque picture, in drawing order.
    static std::vector<const engine::TextField*> seenTexts(const engine::DisplayObject& root,
                                                           const engine::Rect& screen);
    // The faults one a line, or "" (for EXPECT_EQ(..., "")).
    static std::string report(const engine::DisplayObject& root, const engine::Rect& screen);
};

}  // namespace tallyhaven::testing
