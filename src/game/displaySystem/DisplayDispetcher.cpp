#include "game/displaySystem/DisplayDispetcher.h"

#include <stdexcept>

#include "engine/core/Clock.h"
#include "engine/display/Stage.h"

namespace tallyhaven {

DisplayDispetcher::DisplayDispetcher(std::shared_ptr<engine::Sprite> parent)
    : parentForDisplays(std::move(parent)) {}

DisplayDispetcher::~DisplayDispetcher() {
    // A game started again (a save code imported) would otherwise find the old game screen still
    // on the stage, alive through it: drawn under the new one, its timers running, saving its own
    // state over the new game's.
    if (curDisplay && curDisplay != building_)
        parentForDisplays->removeChild(curDisplay->asDisplayObject().get());
}

void DisplayDispetcher::addDisplay(std::shared_ptr<IDisplay> display) {
    display->setDisplayDispetcher(this);
    aDisplays.push_back(std::move(display));
}

void DisplayDispetcher::buildOverFrames(const engine::Clock& clock, double sliceMs) {
    clock_ = &clock;
    sliceMs_ = sliceMs;
}

void DisplayDispetcher::goToDisplay(const std::string& name, bool destroyCurrent) {
    if (curDisplay) {
        auto leaving = curDisplay;
        // One left while it was still being built was never shown nor started; what it has
        // built so far stays, and entering it again goes on from there.
        if (leaving == building_) {
            building_.reset();
            buildFrames_.reset();
        } else {
            leaving->stop();
            leaving->hide();
            parentForDisplays->removeChild(leaving->asDisplayObject().get());
        }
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
    if (next->isCreated()) return enter(next);
    if (!clock_) {
        next->create();
        return enter(next);
    }
    building_ = next;
    buildSome();
}

void DisplayDispetcher::buildSome() {
    const auto display = building_;
    const double until = clock_->now() + sliceMs_;
    while (!display->createPart()) {
        // Entering another screen from inside a part ends this build.
        if (building_ != display) return;
        if (clock_->now() < until) continue;
        if (!buildFrames_.active()) {
            engine::Stage* stage = parentForDisplays->stage();
            if (!stage)
                throw std::logic_error("DisplayDispetcher: a screen is built over the frames of a stage");
            buildFrames_ = stage->onEnterFrame([this](double) { buildSome(); });
        }
        return;
    }
    if (building_ != display) return;
    building_.reset();
    buildFrames_.reset();
    enter(display);
}

void DisplayDispetcher::enter(const std::shared_ptr<IDisplay>& display) {
    display->show();
    parentForDisplays->addChild(display->asDisplayObject());
    display->start();
}

void DisplayDispetcher::goToPrevDisplay(bool destroyCurrent) {
    if (aLog.size() < 2) throw std::logic_error("Prev display is undefined");
    aLog.pop_back();
    auto prev = aLog.back();
    aLog.pop_back();
    goToDisplay(prev->getName(), destroyCurrent);
}

}  // namespace tallyhaven
