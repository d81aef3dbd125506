/*
 * Draws an on/off switch from a track, drawn once, and a knob that is drawn again from m_isOn and
 * onColor. Touches go through setOn and setOff like calls from outside, and drawKnob alone turns
 * the state into a picture.
 */
#include "game/utils/CheckBox.h"

#include "engine/display/Shape.h"
#include "engine/input/TouchEvent.h"

namespace tallyhaven {

namespace {
constexpr double TRACK_WIDTH = 27;
constexpr double TRACK_HEIGHT = 10;
constexpr double KNOB_RADIUS = 8;
constexpr double RIM_RADIUS = 9;
constexpr double RIM_ALPHA = 15.0 / 255.0;
}  // namespace

CheckBox::CheckBox() {
    track = std::make_shared<engine::Shape>();
    track->beginFill(TRACK_COLOR);
    track->drawRoundRect(0, 0, TRACK_WIDTH, TRACK_HEIGHT, TRACK_HEIGHT / 2);
    addChild(track);
    // The knob's own origin is its centre, on the track's middle line.
    knob = std::make_shared<engine::Shape>();
    knob->setY(TRACK_HEIGHT / 2);
    addChild(knob);
    drawKnob();
    touchSub = addEventListener(engine::TouchEvent::TOUCH, [this](engine::Event& e) { onTouch(e); });
}

CheckBox::~CheckBox() = default;

void CheckBox::setOn() {
    m_isOn = true;
    drawKnob();
}

void CheckBox::setOff() {
    m_isOn = false;
    drawKnob();
}

void CheckBox::setOnColor(std::uint32_t color) {
    onColor = color;
    // While the box is off, the colour is only stored; the next setOn shows it.
    if (m_isOn) drawKnob();
}

void CheckBox::drawKnob() {
    // Without clearing, each redraw would pile new circles on the old ones.
    knob->clear();
    knob->beginFill(0x000000, RIM_ALPHA);
    knob->drawCircle(0, 0, RIM_RADIUS);
    knob->beginFill(m_isOn ? onColor : OFF_COLOR);
    knob->drawCircle(0, 0, KNOB_RADIUS);
    // The rim overhangs the track by 2 at either end: 20 + 9 = 29 against a width of 27, and 7 - 9
    // = -2.
    knob->setX(m_isOn ? ON_X : OFF_X);
}

void CheckBox::onTouch(engine::Event& event) {
    const auto& touchEvent = static_cast<const engine::TouchEvent&>(event);
    if (!touchEvent.getTouch(this, engine::TouchPhase::ENDED)) return;
    if (m_isOn)
        setOff();
    else
        setOn();
}

}  // namespace tallyhaven
