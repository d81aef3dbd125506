#include "game/displaySystem/DisplayDispetcher.h"

#include <stdexcept>

#include "engine/display/Sprite.h"

namespace tallyhaven {

DisplayDispetcher::DisplayDispetcher(std::shared_ptr<engine::Sprite> parent)
    : parentForDisplays(std::move(parent)) {}

DisplayDispetcher::~DisplayDispetcher() {
    // A game started again (a save code imported) would otherwise find the old game screen still
    // on the stage, alive through it: drawn under the new one, its timers running, saving its own
    // state over the new game's.
    if (curDisplay) parentForDisplays->removeChild(curDisplay->asDisplayObject().get());
}

void DisplayDispetcher::addDisplay(std::shared_ptr<IDisplay> display) {
    display->setDisplayDispetcher(this);
    aDisplays.push_back(std::move(display));
}

void DisplayDispetcher::goToDisplay(const std::string& name, bool destroyCurrent) {
    if (curDisplay) {
        auto leaving = curDisplay;
        leaving->stop();
        leaving->hide();
        parentForDisplays->removeChild(leaving->asDisplayObject().get());
        if (destroyCurrent) leaving->destroy();
        curDisplay.reset();
    }
    std::shared_ptr<IDisplay> next;
    for (const auto& d : aDisplays) {
        if (d->getName() == name) {
            next = d;
            break;
        }
    }
    // An unknown name leaves the old screen stopped and detached with nothing in its place.
    if (!next) return;
    curDisplay = next;
    aLog.push_back(next);
    if (!next->isCreated()) next->create();
    next->show();
    parentForDisplays->addChild(next->asDisplayObject());
    next->start();
}

void DisplayDispetcher::goToPrevDisplay(bool destroyCurrent) {
    if (aLog.size() < 2) throw std::logic_error("Prev display is undefined");
    aLog.pop_back();
    auto prev = aLog.back();
    aLog.pop_back();
    goToDisplay(prev->getName(), destroyCurrent);
}

}  // namespace tallyhaven
