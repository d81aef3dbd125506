/*
 * Adds to the speech bubble a hole in the veil, and optionally a target function that supplies
 * both the point and the hole afresh, so that they follow the game's layout.
 */
#include "game/utils/tutorialMaster/tutorials/DialogTutorialWithCutRect.h"

#include "game/utils/tutorialMaster/TutorialMaster.h"

namespace tallyhaven {

DialogTutorialWithCutRect::DialogTutorialWithCutRect(const std::string& text, engine::Point point,
                                                     engine::Rect rect, const std::string& horizontal,
                                                     const std::string& vertical)
    : DialogTutorial(text, point, horizontal, vertical), cutRect(rect) {}

void DialogTutorialWithCutRect::onAddToTutorialMaster(TutorialMaster& master) {
    DialogTutorial::onAddToTutorialMaster(master);
    // Asked again here because the layout may have changed since the target was set; it must
    // precede the cut, which uses the refreshed rectangle.
    followTarget();
    master.cutRectOnBackground(cutRect);
}

void DialogTutorialWithCutRect::setTarget(std::function<Target()> t) {
    target = std::move(t);
    followTarget();
}

void DialogTutorialWithCutRect::onGameDisplaySizeChanged() {
    followTarget();
    // A queued tutorial only updates its own position and rectangle; the veil belongs to the
    // current one.
    if (tutorialMaster && tutorialMaster->getCurTutorial() == this)
        tutorialMaster->cutRectOnBackground(cutRect);
}

void DialogTutorialWithCutRect::followTarget() {
    if (!target) return;
    const Target now = target();
    // The arrow's tip is the tutorial's origin: moving the origin moves the whole bubble.
    setPosition(now.point.x, now.point.y);
    cutRect = now.cutRect;
}

}  // namespace tallyhaven
