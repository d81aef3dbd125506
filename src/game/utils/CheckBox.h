#pragma once
#include <cstdint>
#include <memory>

#include "engine/core/Subscription.h"
#include "engine/display/Sprite.h"

namespace engine {
class Event;
class Shape;
}  // namespace engine

namespace tallyhaven {

// An on/off switch: a dark rounded track with a round knob that sits right (in the on colour) when
// on and left (grey) when off. A touch that ends on the box turns it over. The box announces
// nothing of its own: owners listen to the same touch events and read isOn(); the box subscribes
// in its constructor, before any owner can, so it has turned over when the owner's handler runs.
class CheckBox : public engine::Sprite {
  public:
    static constexpr std::uint32_t TRACK_COLOR = 0x2C2C2C;
    static constexpr std::uint32_t OFF_COLOR = 0x9F9F9F;
    static constexpr double ON_X = 20;
    static constexpr double OFF_X = 7;

    CheckBox();
    ~CheckBox() override;

    bool isOn() const { return m_isOn; }
    void setOn();
    void setOff();
    // The knob's colour when on; redrawn at once when the box is on.
    void setOnColor(std::uint32_t color);
    const std::shared_ptr<engine::Shape>& getKnob() const { return knob; }

  private:
    void onTouch(engine::Event& event);
    void drawKnob();

    bool m_isOn = true;
    std::uint32_t onColor = 0x0C9800;
    std::shared_ptr<engine::Shape> track;
    std::shared_ptr<engine::Shape> knob;
    engine::Subscription touchSub;
};

}  // namespace tallyhaven
