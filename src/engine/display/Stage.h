#pragma once
#include <cstdint>
#include <functional>

#include "engine/core/Subscription.h"
#include "engine/display/Sprite.h"

namespace engine {

// The root of a display layer: its logical size (game units for the main layer, device pixels for
// the native layer) and its background colour. The frame event ENTER_FRAME is sent on the stage
// alone, so only the objects that subscribed to it do work in a frame.
class Stage : public Sprite {
  public:
    Stage(double width, double height, std::uint32_t color = 0x000000);

    double stageWidth() const { return stageWidth_; }
    double stageHeight() const { return stageHeight_; }
    void setStageSize(double width, double height);
    // Background colour, 0xRRGGBB.
    std::uint32_t color() const { return color_; }
    void setColor(std::uint32_t color);

    // Sends ENTER_FRAME with the time that passed (seconds).
    void advanceTime(double passedSeconds);
    // Subscribes a callback to ENTER_FRAME that receives the passed time in seconds.
    Subscription onEnterFrame(std::function<void(double)> callback);

    Stage* stage() override { return this; }
    // Inside the stage area, a touch that hits nothing else hits the stage. Where it hits
    // nothing that answers touches itself, an object that does and is smaller than the minimum
    // touch size is hit within that size around its middle.
    DisplayObject* hitTest(Point local) override;

    // Target pixels a unit of this layer, as the renderer that keeps its picture last drew it; 0
    // before. Lists scroll by whole pixels with it, so their kept pixels can move.
    double pixelScale() const { return pixelScale_; }
    void setPixelScale(double scale) { pixelScale_ = scale; }

    // The least width and height of an object's touch area, in stage units; 0 (the default):
    // touch areas are the objects' bounds.
    void setMinimumTouchSize(double size) { minimumTouchSize_ = size; }
    double minimumTouchSize() const { return minimumTouchSize_; }

  private:
    double stageWidth_, stageHeight_;
    double minimumTouchSize_ = 0;
    double pixelScale_ = 0;
    std::uint32_t color_;
};

}  // namespace engine
