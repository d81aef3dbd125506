#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Subscription.h"
#include "engine/display/Rect.h"
#include "engine/display/Sprite.h"
#include "game/utils/GameArea.h"

namespace tallyhaven {

class Tutorial;
class TutorialVeil;

// The overlay that shows tutorials one at a time, first in first out, over a dimmed game screen.
// The veil catches every touch except those inside a cut-out hole, so while a tutorial shows the
// player can act only there. The overlay is visible while a tutorial is current.
class TutorialMaster : public engine::Sprite {
  public:
    static constexpr double DEFAULT_FILL_ALPHA = 0.64;
    static constexpr double CUT_FILL_ALPHA = 162.0 / 255.0;
    // The veil covers the game area.
    static constexpr double VEIL_HEIGHT = GameArea::HEIGHT;

    TutorialMaster(double gameWidth, double gameHeight);
    ~TutorialMaster() override;

    // Makes the overlay visible; shows the tutorial at once when none is current, otherwise puts
    // it at the end of the queue. Throws std::invalid_argument for a null tutorial.
    void addTutorial(const std::shared_ptr<Tutorial>& tutorial);
    // The current tutorial is closed as if it had asked to be; a queued one leaves the queue (its
    // first occurrence), the others keeping their order; any other tutorial changes nothing.
    void removeTutorial(const Tutorial* tutorial);
    void removeTutorial(const std::shared_ptr<Tutorial>& tutorial) { removeTutorial(tutorial.get()); }

    // Redraws the veil over the whole area at that opacity.
    void setFillBackground(double alpha = DEFAULT_FILL_ALPHA);
    // Redraws the veil over the whole area except the rectangle (in the overlay's own space, which
    // is the stage's unless the game screen is scaled), at the opacity of a cut veil; with none,
    // over the whole area.
    void cutRectOnBackground(std::optional<engine::Rect> rect);

    void show();
    void hide();
    // Passed on to the current tutorial and to every queued one, so that each points at the
    // game where it now is.
    void onGameDisplaySizeChanged();

    double getWidth() const { return gameWidth; }
    double getHeight() const { return gameHeight; }
    Tutorial* getCurTutorial() const { return curTutorial.get(); }
    const std::vector<std::shared_ptr<Tutorial>>& getQueue() const { return aQueue; }
    const TutorialVeil& getVeil() const { return *veil; }

  private:
    void showTutorial(const std::shared_ptr<Tutorial>& tutorial);
    void closeCurTutorial();

    double gameWidth;
    double gameHeight;
    std::shared_ptr<TutorialVeil> veil;
    std::vector<std::shared_ptr<Tutorial>> aQueue;
    std::shared_ptr<Tutorial> curTutorial;
    engine::Subscription closeSub;
};

}  // namespace tallyhaven
