#pragma once

namespace tallyhaven {

class GameDisplay;

// Lays the game screen out for a zoomed ("Large") display: the game area is then shorter than
// the 540 units the panels are drawn for, so every column is placed between the two bars (below
// the banner when it shows) and its list gets the height that is left and scrolls; the cards
// without a list are centred on the screen, over the bars, and shrink only when even the whole
// height is too little. The normal layout is the panels' own and is never touched here.
class LargeLayout {
  public:
    // Room kept between a column and the bars.
    static constexpr double MARGIN = 4;
    // Room under the last row of the shop and the tasks.
    static constexpr double LIST_BOTTOM_SPACE = 32;

    // `bannerHeight`: what the banner takes at the top, in the game screen's units (0 without it).
    static void fit(GameDisplay& game, double bannerHeight);
};

}  // namespace tallyhaven
