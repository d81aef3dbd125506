#include "engine/platform/Runtime.h"

#include <algorithm>
#include <stdexcept>

#include "engine/display/ScrollContainer.h"
#include "engine/render/Renderer.h"

namespace engine {

Runtime::Runtime(Services services)
    : services_(std::move(services)),
      random_(services_.seed),
      stage_(std::make_shared<Stage>(960, 540)),
      nativeStage_(std::make_shared<Stage>(services_.platform.fullScreenSize().width,
                                           services_.platform.fullScreenSize().height)),
      touches_(*stage_, &services_.clock),
      nativeTouches_(*nativeStage_, &services_.clock) {
    // A finger that is down when the application leaves the foreground never comes up here.
    deactivateSub_ = services_.platform.addEventListener(Platform::DEACTIVATE, [this] {
        touches_.endAllTouches();
        nativeTouches_.endAllTouches();
        touchOnNative_.clear();
    });
}

Runtime::~Runtime() = default;

AdsExtension& Runtime::ads() const {
    if (!ads_) throw std::logic_error("Runtime: no ads extension attached");
    return *ads_;
}

void Runtime::scrollAt(const WheelInput& wheel, const Renderer& renderer) {
    if (!started_) return;
    const Point s = renderer.outputToStage(wheel.x, wheel.y);
    for (DisplayObject* o = stage_->hitTest(stage_->globalToLocal(s)); o; o = o->parent()) {
        auto* list = dynamic_cast<ScrollContainer*>(o);
        if (!list) continue;
        if (list->isDragging()) return;
        list->setScrollY(std::clamp(list->scrollY() + wheel.lines * WHEEL_LINE, 0.0, list->maxScrollY()));
        return;
    }
}

void Runtime::enqueuePointer(const PointerInput& p, const Renderer& renderer) {
    TouchPhase phase = p.phase == PointerInput::Phase::Began   ? TouchPhase::BEGAN
                       : p.phase == PointerInput::Phase::Moved ? TouchPhase::MOVED
                                                               : TouchPhase::ENDED;
    // The native layer is drawn one output pixel per unit when the output has the device's size.
    const Point n =
        renderer.outputToNative(nativeStage_->stageWidth(), nativeStage_->stageHeight(), p.x, p.y);
    if (phase == TouchPhase::BEGAN) {
        // A touch that closed something on one layer spends the next one on both: a second quick
        // tap on an ad's close must not reach the game under it.
        if (touches_.touchesSpent() || nativeTouches_.touchesSpent()) return;
        DisplayObject* hit = nativeStage_->hitTest(n);
        touchOnNative_[p.id] = hit != nullptr && hit != nativeStage_.get();
    }
    auto it = touchOnNative_.find(p.id);
    if (it == touchOnNative_.end()) return;
    if (it->second) {
        nativeTouches_.enqueue(p.id, phase, n.x, n.y);
    } else {
        Point s = renderer.outputToStage(p.x, p.y);
        touches_.enqueue(p.id, phase, s.x, s.y);
    }
    if (phase == TouchPhase::ENDED) touchOnNative_.erase(it);
}

void Runtime::enqueueTouch(int id, TouchPhase phase, double stageX, double stageY) {
    touches_.enqueue(id, phase, stageX, stageY);
}

void Runtime::frame(double passedMs) {
    const double seconds = passedMs / 1000.0;
    nativeTouches_.processQueue();
    touches_.processQueue();
    services_.timers.advance();
    if (started_) {
        tweener_.advanceTime(seconds);
        stage_->advanceTime(seconds);
    }
    nativeStage_->advanceTime(seconds);
}

void Runtime::render(Renderer& renderer) {
    if (!started_) return;
    renderer.render(*stage_, nativeStage_.get());
    renderer.present();
}

}  // namespace engine
