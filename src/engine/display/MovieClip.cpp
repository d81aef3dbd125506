/*
 * Moves a playhead through numbered frames, driven by the stage's frame event. play(), stop() and
 * the stage listeners decide whether the clip is subscribed to that event, and each step or jump
 * goes through enter(), which shows the frame and then runs its script.
 */
#include "engine/display/MovieClip.h"

#include <algorithm>

#include "engine/display/Stage.h"

namespace engine {

// At least one frame is kept, so the clamp in enter() has a valid range.
MovieClip::MovieClip(int totalFrames) : totalFrames_(std::max(1, totalFrames)) {
    addedSub_ = addEventListener(ADDED_TO_STAGE, [this] { updateSubscription(); });
    // playing_ stays as it is, so a playing clip resumes when it is added to a stage again.
    removedSub_ = addEventListener(REMOVED_FROM_STAGE, [this] { frameSub_.reset(); });
}

MovieClip::~MovieClip() = default;

void MovieClip::updateSubscription() {
    Stage* s = stage();
    if (playing_ && s) {
        // A second subscription would replace a working one for nothing, so repeated play() calls
        // leave it alone.
        if (!frameSub_.active())
            frameSub_ = s->onEnterFrame(
                [this](double) { enter(currentFrame_ >= totalFrames_ ? 1 : currentFrame_ + 1); });
    } else {
        frameSub_.reset();
    }
}

void MovieClip::play() {
    if (!entered_) enter(currentFrame_);
    playing_ = true;
    updateSubscription();
}

void MovieClip::stop() {
    playing_ = false;
    updateSubscription();
}

void MovieClip::gotoAndStop(int frame) {
    // Stopping comes first, so a frame script that calls play() has the last word.
    stop();
    enter(frame);
}

void MovieClip::gotoAndPlay(int frame) {
    enter(frame);
    play();
}

void MovieClip::addFrameScript(int frame, std::function<void()> fn) {
    // A script for a frame outside 1 to totalFrames_ is stored but does not run, as enter() clamps
    // the frame.
    scripts_[frame] = std::move(fn);
}

void MovieClip::enter(int frame) {
    entered_ = true;
    // With 10 frames, 0 lands on 1 and 99 on 10; the script looked up is that of the clamped
    // frame.
    currentFrame_ = std::clamp(frame, 1, totalFrames_);
    showFrame(currentFrame_);
    if (auto it = scripts_.find(currentFrame_); it != scripts_.end()) {
        // The script may stop the clip, replace scripts or drop the clip's last owner elsewhere.
        auto script = it->second;
        script();
    }
}

}  // namespace engine
