#include "game/gameDisplay/animations/SpeedUpAnim.h"

#include <cmath>
#include <numbers>

#include "engine/display/Image.h"
#include "engine/display/RenderTexture.h"
#include "engine/display/Stage.h"
#include "engine/display/Texture.h"
#include "game/utils/Pictures.h"

namespace tallyhaven {

namespace {
// The needle turns about the middle of its hub.
constexpr double HUB_X = 11;
constexpr double HUB_Y = 4;
// The sweep ends on the first angle this close to -170 degrees (-176, after 23 steps from 0).
constexpr double END_ANGLE = -170;
}  // namespace

SpeedUpAnim::SpeedUpAnim(engine::Stage& stage, double width, double height)
    : stage(stage),
      canvas(std::make_shared<engine::RenderTexture>(width, height, engine::Texture::STORED_SCALE)),
      needle(std::make_shared<engine::Image>(Pictures::get("effectNeedle"))) {
    canvas->setRedraw([c = canvas.get(), n = needle] {
        c->clear();
        if (n) c->draw(*n);
    });
    auto picture = std::make_shared<engine::Image>(canvas);
    picture->setWidth(width);
    picture->setHeight(height);
    addChild(picture);
    // The needle lies along the left edge, vertically centred, and is never on the display list:
    // it is only drawn into the canvas.
    needle->setPivot(HUB_X, HUB_Y);
    needle->setPosition(HUB_X, height / 2);
    setVisible(false);
    setTouchable(false);
}

SpeedUpAnim::~SpeedUpAnim() = default;

void SpeedUpAnim::play() {
    if (visible()) return;
    setVisible(true);
    step = 0;
    // Not the last sweep's final needle, should a frame be drawn before the first step runs.
    canvas->clear();
    frameSub = stage.onEnterFrame([this](double) { onFrame(); });
}

void SpeedUpAnim::drawNeedle() {
    needle->setRotation(angle * std::numbers::pi / 180);
    canvas->clear();
    canvas->draw(*needle);
}

void SpeedUpAnim::onFrame() {
    switch (step) {
        case 0:
            angle = -90;
            drawNeedle();
            step = 1;
            break;
        case 1:
            angle += STEP_DEGREES;
            if (angle >= 0) {
                angle = 0;
                waitCounter = 0;
                step = 2;
            }
            drawNeedle();
            break;
        case 2:
            if (++waitCounter >= HOLD_FRAMES) step = 3;
            break;
        case 3:
            angle += STEP_DEGREES;
            if (angle > 180) angle -= 360;
            if (std::abs(angle - END_ANGLE) < STEP_DEGREES) step = 4;
            drawNeedle();
            break;
        default:
            setVisible(false);
            frameSub.reset();
            break;
    }
}

}  // namespace tallyhaven
