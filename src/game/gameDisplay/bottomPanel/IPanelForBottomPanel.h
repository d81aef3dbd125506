#pragma once

namespace tallyhaven {

// One of the four panels the bottom bar opens over the business list (gold trading, roulette, shop,
// tasks). The bar is the only caller of show() and hide(), so at most one of them is visible.
class IPanelForBottomPanel {
  public:
    virtual ~IPanelForBottomPanel() = default;

    // True while the panel holds something new the player can take now. Asked once a second;
    // changes nothing.
    virtual bool hasNewAvailables() = 0;
    // Becomes visible over the list, plays its entrance and resumes what runs only while shown.
    virtual void show() = 0;
    // Becomes invisible and pauses what runs only while shown.
    virtual void hide() = 0;
};

}  // namespace tallyhaven
