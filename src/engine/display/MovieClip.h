#pragma once
#include <functional>
#include <map>

#include "engine/core/Subscription.h"
#include "engine/display/Sprite.h"

namespace engine {

// A timeline: numbered frames (from 1) that the playhead steps through, one per frame of the stage
// the clip is on. Subclasses draw a frame in showFrame(); frame scripts run when the playhead enters
// their frame. At the last frame a playing clip goes on from frame 1, as timelines do, unless a
// script stops it.
class MovieClip : public Sprite {
  public:
    explicit MovieClip(int totalFrames);
    ~MovieClip() override;

    int totalFrames() const { return totalFrames_; }
    int currentFrame() const { return currentFrame_; }
    bool isPlaying() const { return playing_; }

    void play();
    void stop();
    void gotoAndStop(int frame);
    void gotoAndPlay(int frame);
    // Runs fn each time the playhead enters the frame (one script a frame; a new one replaces it).
    void addFrameScript(int frame, std::function<void()> fn);

  protected:
    // Puts the content of that frame on show.
    virtual void showFrame(int frame) { (void)frame; }

  private:
    void enter(int frame);
    void updateSubscription();
    int totalFrames_;
    int currentFrame_ = 1;
    bool playing_ = false;
    bool entered_ = false;  // the playhead has been in a frame: frame 1 runs its script at the first play
    std::map<int, std::function<void()>> scripts_;
    Subscription frameSub_;
    Subscription addedSub_;
    Subscription removedSub_;
};

}  // namespace engine
