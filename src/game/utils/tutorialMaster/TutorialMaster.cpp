/*
 * Keeps one current tutorial over the veil and a queue behind it. showTutorial() makes a tutorial
 * current and listens for its CLOSE; closeCurTutorial(), reached from that event or from
 * removeTutorial(), detaches it and shows the next or hides the overlay. Either can run inside the
 * other, because a tutorial may close while it is being added, so the master's state is settled
 * before control passes to a tutorial.
 */
#include "game/utils/tutorialMaster/TutorialMaster.h"

#include <algorithm>
#include <stdexcept>

#include "game/utils/tutorialMaster/Tutorial.h"
#include "game/utils/tutorialMaster/TutorialVeil.h"

namespace tallyhaven {

TutorialMaster::TutorialMaster(double width, double height)
    : gameWidth(width), gameHeight(height), veil(std::make_shared<TutorialVeil>(width, VEIL_HEIGHT)) {
    veil->fill(DEFAULT_FILL_ALPHA);
    veil->setLayoutMark(engine::DisplayObject::LayoutMark::COVER);
    addChild(veil);
}

TutorialMaster::~TutorialMaster() = default;

void TutorialMaster::addTutorial(const std::shared_ptr<Tutorial>& tutorial) {
    if (!tutorial) throw std::invalid_argument("TutorialMaster: no tutorial given");
    // Comes before showTutorial(): a tutorial that closes at once leads to hide(), and a show()
    // after that would leave an empty overlay visible.
    show();
    if (curTutorial)
        aQueue.push_back(tutorial);
    else
        showTutorial(tutorial);
}

void TutorialMaster::removeTutorial(const Tutorial* tutorial) {
    if (!tutorial) return;
    if (tutorial == curTutorial.get()) {
        closeCurTutorial();
        return;
    }
    auto it = std::find_if(aQueue.begin(), aQueue.end(), [&](const auto& t) { return t.get() == tutorial; });
    if (it != aQueue.end()) aQueue.erase(it);
}

void TutorialMaster::setFillBackground(double alpha) {
    veil->fill(alpha);
}

void TutorialMaster::cutRectOnBackground(std::optional<engine::Rect> rect) {
    veil->fill(CUT_FILL_ALPHA, rect);
}

void TutorialMaster::onGameDisplaySizeChanged() {
    if (curTutorial) curTutorial->onGameDisplaySizeChanged();
    for (const auto& t : aQueue) t->onGameDisplaySizeChanged();
}

void TutorialMaster::show() {
    setVisible(true);
}

void TutorialMaster::hide() {
    setVisible(false);
}

void TutorialMaster::showTutorial(const std::shared_ptr<Tutorial>& tutorial) {
    // Held here too: the tutorial may close, and a following one may show, inside the call below.
    const std::shared_ptr<Tutorial> shown = tutorial;
    setFillBackground(DEFAULT_FILL_ALPHA);
    closeSub = shown->addEventListener(Tutorial::CLOSE, [this] { closeCurTutorial(); });
    addChild(shown);
    curTutorial = shown;
    // Comes last, when this tutorial is current and its CLOSE is listened for, so that it can
    // close from inside the call. The veil was reset earlier, so a hole cut here stays.
    shown->onAddToTutorialMaster(*this);
}

void TutorialMaster::closeCurTutorial() {
    if (!curTutorial) return;
    const std::shared_ptr<Tutorial> closed = std::move(curTutorial);
    curTutorial.reset();
    closeSub.reset();
    closed->removeFromParent();
    if (aQueue.empty()) {
        hide();
        return;
    }
    // Copied out before the erase, which destroys the queue's own pointer.
    const std::shared_ptr<Tutorial> next = aQueue.front();
    aQueue.erase(aQueue.begin());
    showTutorial(next);
}

}  // namespace tallyhaven
